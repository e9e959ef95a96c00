/*
 * Shows a new string in a 3D text and records its width for neighbours to read.
 */
#include "game/base/TextOverflow.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh3D.h"

void TextOverflow::ChangeText(const std::string& change) {
  if (!text) text = node().GetComponent<eng::TextMesh3D>();
  if (!text) {
    eng::Log::Error("TextOverflow on " + node().Name() + " has no text to change");
    return;
  }
  text->text = change;
  // Measured after the assignment, or the box would fit the previous text.
  rectSize.x = text->PreferredWidth();
}
