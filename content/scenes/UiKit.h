#pragma once
// Small builders for UI content: a node with a rect, an image, a text.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// The colours the panels share, so the popups, the result panels and the HUD
// read as one game.
inline constexpr eng::Color kGold{0.96f, 0.89f, 0.07f, 1.0f};
inline constexpr eng::Color kFrame{0.1f, 0.13f, 0.3f, 0.97f};   // a panel's box
inline constexpr eng::Color kWell{0.05f, 0.07f, 0.18f, 0.85f};  // a dark inset in it
inline constexpr eng::Color kGreenFace{0.22f, 0.74f, 0.3f, 1};  // a button that goes ahead
inline constexpr eng::Color kBlueFace{0.2f, 0.5f, 0.95f, 1};
inline constexpr eng::Color kGreyText{0.78f, 0.8f, 0.88f, 1};

// A child with a RectTransform anchored at `anchor` (both anchors), pivot centred.
eng::Node& Rect(eng::Node& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                bool active = true);
// A child stretched over its parent (anchors 0..1), with an optional inset.
eng::Node& Fill(eng::Node& parent, const std::string& name, eng::Vec2 aMin = {0, 0}, eng::Vec2 aMax = {1, 1});
eng::Image& AddImage(eng::Node& n, eng::TexturePtr sprite, eng::Color color = eng::Color::White());
eng::Text& AddText(eng::Node& n, const std::string& markup, float size, eng::Color color,
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// A picture centred at `pos` in its parent, kept to its aspect, that lets touches through.
eng::Image& Picture(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::TexturePtr sprite,
                    eng::Color tint = eng::Color::White());
// A text box centred at `pos` in its parent.
eng::Text& Label(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, const std::string& text,
                 float fontSize, eng::Color color, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);

}  // namespace content::ui
