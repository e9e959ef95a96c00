#pragma once
// Small builders for UI content: a node with a rect, an image, a text.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// A child with a RectTransform anchored at `anchor` (both anchors), pivot centred.
eng::Node& Rect(eng::Node& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                bool active = true);
// A child stretched over its parent (anchors 0..1), with an optional inset.
eng::Node& Fill(eng::Node& parent, const std::string& name, eng::Vec2 aMin = {0, 0}, eng::Vec2 aMax = {1, 1});
eng::Image& AddImage(eng::Node& n, eng::TexturePtr sprite, eng::Color color = eng::Color::White());
eng::Text& AddText(eng::Node& n, const std::string& markup, float size, eng::Color color,
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter);

}  // namespace content::ui
