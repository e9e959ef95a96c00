/*
 * Shows a new string in a UI text and resizes the node's rectangle to fit it.
 */
#include "game/base/TextUIOverflow.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TextUIOverflow::ChangeText(const std::string& change) {
  if (!text) text = node().GetComponent<eng::Text>();
  if (!text) {
    eng::Log::Error("TextUIOverflow on " + node().Name() + " has no text to change");
    return;
  }
  text->SetText(change);
  // Axis 0 is the horizontal one; without a rectangle the text still changes.
  if (auto* rect = node().GetComponent<eng::RectTransform>())
    rect->SetSizeWithCurrentAnchors(0, text->PreferredWidth());
}
