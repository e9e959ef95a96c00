#pragma once
// Text in the 3D world, in its node's xy plane facing -z (so a node that takes
// the camera's world rotation shows it to the camera upright). Plain text:
// markup is shown as typed, since names come from players and data files.
// Lines break at '\n'. Sizes are world units.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace eng {

class Font;

enum class TextAlignment { Left, Center, Right };

class TextMesh3D : public Renderer {
 public:
  TextMesh3D();

  std::string text;
  std::shared_ptr<Font> font;                       // nullptr: the game's default font
  float characterSize = 0.5f;                       // height of one em, world units
  float lineSpacing = 1.0f;                         // multiple of the font's line height
  TextAnchor anchor = TextAnchor::MiddleCenter;     // which point of the text block sits on the node
  TextAlignment alignment = TextAlignment::Center;  // of lines within the block
  Color color = Color::White();                     // multiplied with the material colour

  // Width of the widest line at the current size (world units, before the node's scale).
  float PreferredWidth() const;
  // Height of all lines (world units, before the node's scale).
  float PreferredHeight() const;
  // The glyph mesh in node space, rebuilt when the text or its settings change.
  const MeshPtr& TextMesh() const;

  Bounds WorldBounds() const override;
  void CollectDraws(DrawCollector& out) const override;

 private:
  struct Built {
    std::string text;
    const Font* font = nullptr;
    float size = 0, spacing = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool operator==(const Built&) const = default;
  };
  Font& UsedFont() const;
  void Rebuild() const;
  mutable std::shared_ptr<Font> defaultFont_;
  mutable MeshPtr mesh_;
  mutable Built built_;
  mutable bool valid_ = false;
  mutable float width_ = 0.0f, height_ = 0.0f;
};

}  // namespace eng
