#pragma once
// Text: a UI label. With richText on (the default) the text is markup (see
// RichText.h); text that comes from players or data files must be set with
// SetPlainText, which turns markup off so it is always shown literally.
#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;  // UTF-8; markup when richText
  bool richText = true;
  std::shared_ptr<Font> font;  // nullptr: Font::Default()
  float fontSize = 40.0f;      // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;  // shrink (or grow) to the largest size in [minSize, maxSize] that fits
  float minSize = 10.0f;
  float maxSize = 60.0f;

  // Markup text (richText is switched on).
  void SetText(std::string markup);
  // Literal text: nicknames, data-file strings (richText is switched off).
  void SetPlainText(std::string plain);
  // The characters a reader sees (tags removed when richText).
  std::string VisibleText() const;

  // Width and height the text needs at fontSize without wrapping, reference pixels.
  float PreferredWidth();
  float PreferredHeight();
  // The size used for drawing (fontSize, or the best-fit size).
  float DrawnFontSize();
  // Layout in the node's local space for the current rect (cached).
  const TextLayoutResult& Layout();

  void Populate(UiDrawList& out, const UiDrawContext& ctx) override;

 private:
  Font& UsedFont();
  const std::vector<RichRun>& Runs();
  struct Key {
    std::string text;
    bool rich = true;
    float size = 0, lineSpacing = 0, minSize = 0, maxSize = 0;
    int alignment = 0;
    bool wrap = false, bestFit = false;
    Vec2 rectMin{0.0f}, rectSize{0.0f};
    const Font* font = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey();
  Key runsKey_;
  bool runsValid_ = false;
  std::vector<RichRun> runs_;
  Key layoutKey_;
  bool layoutValid_ = false;
  TextLayoutResult layout_;
  float fittedSize_ = 0.0f;
};

}  // namespace eng
