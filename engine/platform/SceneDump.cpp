// The `dump` command of scripted runs: every node of the running scenes as
// JSON, with what a tester checks on UI nodes (texts, fills, colours, button
// states, screen rects).
#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using nlohmann::json;

json ColorJson(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Gives the readable class name, or the mangled one when demangling fails. Only a leading "eng::"
// is cut, so "eng::Text" becomes "Text" while deeper namespaces stay.
std::string TypeName(const Component& c) {
  int status = 0;
  const char* mangled = typeid(c).name();
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  // The demangler allocates its result with malloc, so it is released with free once the name is
  // copied; a null result is fine here.
  std::free(readable);
  if (name.rfind("eng::", 0) == 0) name = name.substr(5);
  return name;
}

// Appends this node and then its children, depth first, to one flat array. A parent comes before
// its descendants, and nesting shows only in "path". The UI keys exist only on nodes that have the
// matching component, so readers must test for them.
void DumpNode(const Node& n, json& out) {
  json j;
  j["path"] = n.Path();
  j["activeSelf"] = n.ActiveSelf();
  j["activeInHierarchy"] = n.ActiveInHierarchy();
  const Vec3 p = n.Position();
  j["position"] = json::array({p.x, p.y, p.z});
  json comps = json::array();
  for (auto& c : n.Components()) comps.push_back(TypeName(*c));
  j["components"] = comps;
  if (auto* rt = n.GetComponent<RectTransform>()) {
    Vec2 c[4];
    rt->WorldCorners(c);
    // Takes the box around all four corners, so a rotated rect gives its enclosing box. Corners
    // from (10, 20) to (110, 70) give [10, 20, 100, 50].
    Vec2 lo = c[0], hi = c[0];
    for (auto& v : c) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    j["screenRect"] = json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});  // pixels: x, y, width, height
  }
  if (auto* t = n.GetComponent<Text>()) {
    j["text"] = t->text;  // ill-formed UTF-8 is replaced in the output, never fatal
    j["richText"] = t->richText;
    j["textColor"] = ColorJson(t->color);
  }
  if (auto* img = n.GetComponent<Image>()) {
    j["color"] = ColorJson(img->color);
    j["fillAmount"] = img->fillAmount;
    j["filled"] = img->type == Image::Type::Filled;
  }
  if (auto* b = n.GetComponent<Button>()) j["interactable"] = b->IsInteractable();
  if (auto* f = n.GetComponent<InputField>()) {
    j["inputText"] = f->GetText();
    j["focused"] = f->IsFocused();
  }
  out.push_back(std::move(j));
  for (size_t i = 0; i < n.ChildCount(); ++i) DumpNode(*n.Child(i), out);
}

}  // namespace

std::string ScriptRunner::SceneJson(Engine& engine) {
  json root;
  root["frame"] = engine.time.frameCount;
  root["time"] = engine.time.time;
  root["screen"] = json::array({engine.screen.width, engine.screen.height});
  json scenes = json::array();
  engine.scenes.ForEachRunning([&](Scene& s) {
    json sj;
    sj["name"] = s.Name();
    json nodes = json::array();
    for (size_t i = 0; i < s.RootCount(); ++i) DumpNode(*s.Root(i), nodes);
    sj["nodes"] = std::move(nodes);
    scenes.push_back(std::move(sj));
  });
  root["scenes"] = std::move(scenes);
  // One space of indent per level. The replace handler matters for names and paths too: the
  // default one throws on ill-formed UTF-8.
  return root.dump(1, ' ', false, json::error_handler_t::replace);
}

bool ScriptRunner::DumpScenes(Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("dump: cannot open " + path + " for writing");
    return false;
  }
  out << SceneJson(engine) << "\n";
  // Closing flushes what is still buffered, so the check below also catches a failure that shows
  // only at the end, such as a full disk.
  out.close();
  if (!out) {
    Log::Error("dump: writing " + path + " failed");
    return false;
  }
  return true;
}

}  // namespace eng
