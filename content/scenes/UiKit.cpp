/*
 * Creates UI nodes and sets up their rect, image or text in one call. Picture and Label are Rect
 * followed by AddImage or AddText. The returned references point into the parent's tree, so
 * callers adjust the result afterwards.
 */
#include "content/scenes/UiKit.h"

#include "game/match/Tags.h"

namespace content::ui {

eng::Node& Rect(eng::Node& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                bool active) {
  eng::Node& n = parent.CreateChild(name, active);
  n.layer = layer::kUI;
  n.AddComponent<eng::RectTransform>().Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
  return n;
}

eng::Node& Fill(eng::Node& parent, const std::string& name, eng::Vec2 aMin, eng::Vec2 aMax) {
  eng::Node& n = parent.CreateChild(name);
  n.layer = layer::kUI;
  // With zero size the rect is exactly the span between its anchors: 0.1 to 0.9 gives 80 percent
  // of the parent at any resolution.
  n.AddComponent<eng::RectTransform>().Set(aMin, aMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return n;
}

eng::Image& AddImage(eng::Node& n, eng::TexturePtr sprite, eng::Color color) {
  auto& img = n.AddComponent<eng::Image>();
  img.SetSprite(std::move(sprite));
  img.color = color;
  return img;
}

eng::Text& AddText(eng::Node& n, const std::string& markup, float size, eng::Color color, eng::TextAnchor align) {
  auto& t = n.AddComponent<eng::Text>();
  t.SetText(markup);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.wrap = false;
  return t;
}

eng::Image& Picture(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::TexturePtr sprite,
                    eng::Color tint) {
  eng::Image& img = AddImage(Rect(parent, name, {0.5f, 0.5f}, pos, size), std::move(sprite), tint);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// Unlike Picture, this leaves raycastTarget at its default, so a caller that wants touches to pass
// through clears it on the returned text.
eng::Text& Label(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, const std::string& text,
                 float fontSize, eng::Color color, eng::TextAnchor align) {
  return AddText(Rect(parent, name, {0.5f, 0.5f}, pos, size), text, fontSize, color, align);
}

}  // namespace content::ui
