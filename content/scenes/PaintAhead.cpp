#include "content/scenes/PaintAhead.h"

#include <chrono>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace content {
namespace {

struct Picture {
  eng::TexturePtr texture;
  bool ui = false;
  bool painted = false;
};

// Milliseconds a pixel, measured on the work done so far.
struct Rate {
  double ms = 0.0, pixels = 0.0;
  double Estimate(double px) const { return pixels > 0.0 ? ms / pixels * px : 0.0; }
};

struct Pictures {
  std::vector<Picture> list;
  size_t next = 0;
  Rate paint, upload;
};

// Nodes are not active in the hierarchy before the scene runs: their own
// flags along the path say what will be.
void Collect(const eng::Node& node, std::unordered_set<const eng::Texture*>& seen, Pictures& out) {
  if (!node.ActiveSelf()) return;
  auto add = [&](const eng::TexturePtr& t, bool ui) {
    if (t && t->AwaitsFirstPaint() && seen.insert(t.get()).second) out.list.push_back({t, ui, false});
  };
  for (const auto& c : node.Components()) {
    if (const auto* r = dynamic_cast<const eng::Renderer*>(c.get())) {
      if (const eng::Material* m = r->DrawnMaterial()) add(m->mainTexture, false);
    } else if (const auto* image = dynamic_cast<const eng::Image*>(c.get())) {
      add(image->sprite, true);
    }
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), seen, out);
}

double Pixels(const eng::Texture& t) { return static_cast<double>(t.Width()) * t.Height(); }

void PaintSlice(eng::Scene& scene, const std::shared_ptr<Pictures>& p, double sliceMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
  eng::Platform* platform = eng::Engine::HasCurrent() ? &eng::Engine::Current().platform() : nullptr;
  bool worked = false;
  // Painting and uploading are separate pieces of work, so a large picture
  // may be painted in one step and uploaded in the next. At least one piece
  // a step; another only when it should still fit the slice.
  while (p->next < p->list.size()) {
    Picture& next = p->list[p->next];
    const double px = Pixels(*next.texture);
    Rate& rate = next.painted ? p->upload : p->paint;
    if (worked && since(start) + rate.Estimate(px) > sliceMs) break;
    const auto one = Clock::now();
    if (!next.painted) {
      (void)next.texture->Pixels();
      next.painted = true;
    } else {
      // Uploaded as its first draw would: the switch's frame then has nothing of it left to do.
      if (platform) platform->UploadAhead(next.texture, next.ui);
      ++p->next;
    }
    rate.ms += since(one);
    rate.pixels += px;
    worked = true;
  }
  if (p->next < p->list.size()) scene.DeferBuildStep([p, sliceMs](eng::Scene& s) { PaintSlice(s, p, sliceMs); });
}

}  // namespace

void PaintAheadInSteps(eng::Scene& scene, double sliceMs) {
  scene.DeferBuildStep([sliceMs](eng::Scene& s) {
    auto pictures = std::make_shared<Pictures>();
    std::unordered_set<const eng::Texture*> seen;
    for (size_t i = 0; i < s.RootCount(); ++i) Collect(*s.Root(i), seen, *pictures);
    PaintSlice(s, pictures, sliceMs);
  });
}

}  // namespace content
