// The widget corner of the gallery: every UI widget at a known place, so
// scripted runs and render tests can tap them and check their pixels.
// Positions are reference pixels from the bottom left of a 1920 x 1080 canvas.
#include <memory>
#include <string>

#include "content/gallery/Gallery.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace content {

using namespace eng;

namespace {

const Color kPanel{0.15f, 0.17f, 0.22f, 1.0f};
const Color kTrack{0.30f, 0.30f, 0.34f, 1.0f};
const Color kFill{0.10f, 0.85f, 0.25f, 1.0f};
const Color kButton{0.20f, 0.45f, 0.90f, 1.0f};

// A node whose rect has its bottom-left corner at `pos` in the parent (anchored bottom left).
Node& Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
  Node& n = parent.CreateChild(name);
  // The arguments are lower anchor, upper anchor, pivot, position and size. With both anchors and
  // the pivot at 0, `pos` is the corner itself, measured from the parent's corner.
  n.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, pos, size);
  return n;
}

// A child filling its parent's rect.
Node& Fill(Node& parent, const char* name) {
  Node& n = parent.CreateChild(name);
  // The anchors sit on opposite corners of the parent, so the size is a difference from the
  // parent's size: 0 fills it exactly, and a negative value, as BuildInput sets later, leaves a
  // margin.
  n.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return n;
}

// Returns the image so that callers can go on to make it a fill bar or stop it from taking taps.
Image& Plain(Node& n, Color c) {
  auto& img = n.AddComponent<Image>();
  img.color = c;
  return img;
}

// Reads the string as markup, so tags in it take effect. Text typed by a player must go through
// SetPlainText on the returned component instead.
Text& Label(Node& n, const std::string& markup, float size, TextAnchor align = TextAnchor::MiddleLeft) {
  auto& t = n.AddComponent<Text>();
  t.SetText(markup);
  t.fontSize = size;
  t.alignment = align;
  return t;
}

// The background image is on the button's own node and the text on a child that fills it. The
// caller attaches its listeners to the returned button.
Button& MakeButton(Node& parent, const char* name, Vec2 pos, const char* label) {
  Node& n = Box(parent, name, pos, {300, 100});
  Plain(n, kButton);
  auto& b = n.AddComponent<Button>();
  Label(Fill(n, "Label"), label, 48, TextAnchor::MiddleCenter);
  return b;
}

// Builds three gauges with fixed amounts, so the edge of each fill falls on a known pixel. None of
// the images takes taps.
void BuildFills(Node& canvas) {
  Node& h = Box(canvas, "FillH", {100, 900}, {400, 60});
  Plain(h, kTrack).raycastTarget = false;
  Image& hf = Plain(Fill(h, "Bar"), kFill);
  hf.type = Image::Type::Filled;
  hf.fillMethod = Image::FillMethod::Horizontal;
  hf.fillOrigin = Image::kOriginLeft;
  // Half of 400 from the left edge at x 100 puts the end of the bar at x 300.
  hf.fillAmount = 0.5f;
  hf.raycastTarget = false;

  Node& v = Box(canvas, "FillV", {600, 760}, {60, 200});
  Plain(v, kTrack).raycastTarget = false;
  Image& vf = Plain(Fill(v, "Bar"), {0.2f, 0.5f, 1.0f, 1.0f});
  vf.type = Image::Type::Filled;
  vf.fillMethod = Image::FillMethod::Vertical;
  vf.fillOrigin = Image::kOriginBottom;
  // A quarter of 200 from the bottom at y 760 puts the top of the fill at y 810.
  vf.fillAmount = 0.25f;
  vf.raycastTarget = false;

  Node& r = Box(canvas, "FillRadial", {760, 760}, {200, 200});
  Image& rf = r.AddComponent<Image>();
  // The disc gives the wedge its round outline; it is white so that the image colour alone tints
  // it.
  rf.sprite = MakeDiscTexture(128, Color::White(), 0.05f);
  rf.color = {1.0f, 0.6f, 0.1f, 1.0f};
  rf.type = Image::Type::Filled;
  rf.fillMethod = Image::FillMethod::Radial360;
  rf.fillOrigin = 2;  // from the top, clockwise, like a countdown
  // Three quarters clockwise from the top leaves the upper left quarter empty.
  rf.fillAmount = 0.75f;
  rf.raycastTarget = false;
}

void BuildTexts(Node& canvas) {
  Label(Box(canvas, "Title", {100, 990}, {1700, 80}), "Widget gallery", 56);
  Label(Box(canvas, "RichText", {100, 640}, {900, 90}), "Plain <color=#FF0000>RED</color> <size=30>small</size>", 64);
  // A nickname is player text: its markup is shown, never applied.
  Label(Box(canvas, "Nickname", {100, 540}, {900, 80}), "", 48).SetPlainText("<color=#00FF00>Bob</color>");
  Text& wrapped = Label(Box(canvas, "Wrapped", {1000, 870}, {560, 140}),
                        "A longer line of text that wraps\nand a line break", 36, TextAnchor::UpperLeft);
  wrapped.color = {1.0f, 1.0f, 0.6f, 1.0f};
}

void BuildButtons(Node& canvas) {
  Text& count = Label(Box(canvas, "ClickCount", {100, 260}, {600, 60}), "Clicks: 0", 40);
  Button& ok = MakeButton(canvas, "ButtonOk", {100, 360}, "OK");
  // The listener outlives this function, so the counter is on the heap and the lambda's copy of
  // the pointer keeps it alive.
  auto clicks = std::make_shared<int>(0);
  // `count` is captured by reference to the component, not to a local copy, so the label has to
  // live as long as the button; both hang under the canvas. The counter goes up before it is
  // printed, so the first click shows 1.
  ok.onClick.AddListener([clicks, &count] { count.SetText("Clicks: " + std::to_string(++*clicks)); });
  Button& off = MakeButton(canvas, "ButtonOff", {450, 360}, "Off");
  off.SetInteractable(false);
  // This listener makes a failure visible: the text changes only if a button that is not
  // interactable still fires.
  off.onClick.AddListener([&count] { count.SetText("the disabled button clicked"); });
}

// Wires up the input field from separate children for the typed text and the hint. The field keeps
// plain pointers to both, so they must not be removed while it is in use.
void BuildInput(Node& canvas) {
  Node& field = Box(canvas, "Input", {100, 120}, {600, 100});
  Plain(field, {0.95f, 0.95f, 0.95f, 1.0f});
  auto& input = field.AddComponent<InputField>();
  Node& textNode = Fill(field, "Text");
  // The rect fills the field around a centred pivot, so -30 in width leaves a margin of 15 on each
  // side. The hint gets the same margin, or it would not line up with typed text.
  textNode.GetComponent<RectTransform>()->sizeDelta = {-30, 0};
  Text& text = Label(textNode, "", 44);
  text.color = Color::Black();
  Text& hint = Label(Fill(field, "Placeholder"), "Enter a name", 44);
  hint.node().GetComponent<RectTransform>()->sizeDelta = {-30, 0};
  hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
  input.textComponent = &text;
  input.placeholder = &hint;
  input.characterLimit = 16;
  Text& log = Label(Box(canvas, "EndEditLog", {100, 40}, {900, 60}), "", 36);
  // Shows the entry as plain text, so a typed colour tag appears as characters and is not applied.
  input.onEndEdit.AddListener([&log](const std::string& s) { log.SetPlainText("Edited: " + s); });
}

// The panel is a fixed window that clips its children, and the taller content node inside it is
// what moves. Items are placed by hand from the top down, without a layout component.
void BuildScroll(Node& canvas) {
  Node& view = Box(canvas, "Scroll", {1200, 120}, {520, 620});
  Plain(view, kPanel);
  view.AddComponent<Mask>();
  auto& scroll = view.AddComponent<ScrollView>();
  Node& content = view.CreateChild("Content");
  auto& crt = content.AddComponent<RectTransform>();
  const int items = 12;
  const float itemH = 100, gap = 10;
  // Stretched over the view's width and hung from its top edge. The height is 12 * 110 + 10 = 1330
  // against a view of 620, so 710 is left to scroll; the extra gap is the margin below the last
  // item.
  crt.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, items * (itemH + gap) + gap});
  for (int i = 0; i < items; ++i) {
    const std::string name = "Item" + std::to_string(i);
    Node& item = content.CreateChild(name);
    // Measured down from the content's top, hence the minus: item 0 starts at -10 and item 11 at
    // -1220, which ends at -1320 with one gap left. The -40 leaves 20 free on each side.
    item.AddComponent<RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -(gap + i * (itemH + gap))}, {-40, itemH});
    Plain(item, i % 2 ? Color{0.35f, 0.55f, 0.35f, 1} : Color{0.35f, 0.35f, 0.55f, 1});
    item.AddComponent<Button>();
    // The text counts from 1 but the node name from 0, so \"Item 1\" is on the node Item0.
    Label(Fill(item, "Label"), "Item " + std::to_string(i + 1), 40, TextAnchor::MiddleCenter);
  }
  scroll.content = &crt;
  scroll.vertical = true;
  scroll.horizontal = false;
}

void BuildPressArea(Node& canvas) {
  Node& area = Box(canvas, "PressArea", {1200, 755}, {520, 105});
  // The frame is only a picture; with its raycast off, it does not take the press meant for the
  // area.
  Plain(Fill(area, "Frame"), {1, 1, 1, 0.12f}).raycastTarget = false;
  auto& pa = area.AddComponent<PointerArea>();
  Text& label = Label(Fill(area, "Label"), "Press area: up", 40, TextAnchor::MiddleCenter);
  // As with the click counter, both listeners hold a reference to the label, which must stay alive
  // with the area.
  pa.onDown.AddListener([&label](const PointerEvent&) { label.SetText("Press area: down"); });
  pa.onUp.AddListener([&label](const PointerEvent&) { label.SetText("Press area: up"); });
  // A half-faded panel: its canvas group dims everything inside it.
  Node& faded = Box(canvas, "Faded", {1620, 990}, {200, 60});
  faded.AddComponent<CanvasGroup>().alpha = 0.5f;
  Plain(faded, kButton);
}

}  // namespace

// The canvas component is added before any widget. Each builder then adds its own widgets directly
// under the canvas and shares nothing else with the others.
void BuildGalleryUi(Scene& scene) {
  Node& canvas = scene.CreateNode("GalleryCanvas");
  canvas.AddComponent<Canvas>();
  BuildFills(canvas);
  BuildTexts(canvas);
  BuildButtons(canvas);
  BuildInput(canvas);
  BuildScroll(canvas);
  BuildPressArea(canvas);
}

}  // namespace content
