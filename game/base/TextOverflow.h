#pragma once
// The world-space counterpart of TextUIOverflow: a 3D text whose box follows
// the width of what it shows. The engine's 3D text has no rectangle of its
// own, so the box lives here, in the text's units (before the node's scale),
// for whatever is placed beside the text to read.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TextMesh3D;
}

class TextOverflow : public eng::Component {
 public:
  eng::TextMesh3D* text = nullptr;  // on this node; found there when left empty
  eng::Vec2 rectSize{0.0f, 0.0f};   // width, height of the text's box

  // Sets the text, then the box's width to the text's preferred width; the height stays.
  void ChangeText(const std::string& change);
};
