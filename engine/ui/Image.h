#pragma once
// Image: a sprite (texture plus optional sub-rect) or a plain colour filling
// the node's rect, simple or filled (horizontal, vertical, radial 360).
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int kOriginLeft = 0, kOriginRight = 1;
  static constexpr int kOriginBottom = 0, kOriginTop = 1;

  TexturePtr sprite;                    // nullptr: plain colour
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // sub-rect of the sprite: x, y, width, height in texture units
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;    // radial fills only
  float fillAmount = 1.0f;      // kept as set; clamped to 0..1 when drawn
  bool preserveAspect = false;  // fits the sprite's aspect inside the rect, centred

  // Sets sprite and, optionally, a pixel sub-rect of it (x, y from the bottom left).
  void SetSprite(TexturePtr texture);
  void SetSprite(TexturePtr texture, int x, int y, int width, int height);
  // The fill amount that is drawn (0..1).
  float DrawnFill() const;

  void Populate(UiDrawList& out, const UiDrawContext& ctx) override;

 private:
  void DrawRect(UiDrawList& out, const UiDrawContext& ctx, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c);
  void DrawRadial(UiDrawList& out, const UiDrawContext& ctx, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c,
                  float fill);
};

}  // namespace eng
