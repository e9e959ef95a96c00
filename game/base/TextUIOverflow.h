#pragma once
// A UI text whose rectangle follows the width of what it shows, so a figure
// with more digits pushes the widgets laid out beside it instead of
// overflowing. It sits beside the node's engine Text (which is final).
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class TextUIOverflow : public eng::Component {
 public:
  eng::Text* text = nullptr;  // on this node; found there when left empty

  // Sets the text, then the rectangle's width to the text's preferred width; the height stays.
  void ChangeText(const std::string& change);
};
