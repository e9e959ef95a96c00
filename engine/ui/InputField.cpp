/*
 * Runs a one-line text field: a press and release over it gives it focus, Update applies the
 * frame's typing and keys, and LateUpdate places and blinks the caret. The text is stored as UTF-8
 * but edited as code points, and caret_ is an index into those. User edits go through Edit, which
 * raises onValueChanged; SetText changes the text without that event. Losing focus raises
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace eng {
namespace {

std::string Encode(const std::u32string& cps) {
  std::string s;
  for (char32_t c : cps) s += EncodeUtf8(static_cast<uint32_t>(c));
  return s;
}

// One-line field: control characters and undecodable bytes are not typed.
bool Typeable(uint32_t cp) { return cp >= 0x20 && cp != 0x7F && cp != 0xFFFD && !(cp >= 0x80 && cp < 0xA0); }

}  // namespace

// Decoding first lets one caret step or deletion cover a whole code point: an accented letter may
// take two bytes in text_ but counts as one here.
std::u32string InputField::Codepoints() const {
  std::u32string out;
  for (uint32_t cp : DecodeUtf8(text_)) out.push_back(static_cast<char32_t>(cp));
  return out;
}

void InputField::Awake() {
  if (!caretImage && textComponent) {
    // The caret is a child of the text node, so it moves and scales with the text. It is built
    // only if none was assigned.
    Node& caret = textComponent->node().CreateChild("Caret", false);
    auto& rt = caret.AddComponent<RectTransform>();
    rt.pivot = {0.0f, 0.0f};
    rt.sizeDelta = {3.0f, 10.0f};
    caretImage = &caret.AddComponent<Image>();
    // Otherwise the caret would itself take part in touch hits over the text.
    caretImage->raycastTarget = false;
  }
  Refresh();
}

void InputField::SetText(const std::string& utf8) {
  std::u32string cps;
  for (uint32_t cp : DecodeUtf8(utf8))
    if (Typeable(cp)) cps.push_back(static_cast<char32_t>(cp));
  // The limit counts code points after filtering; zero or less means no limit.
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(characterLimit);
  text_ = Encode(cps);
  caret_ = std::min(caret_, cps.size());
  // Without focus the caret goes to the end; with focus it keeps its place as far as the new text
  // allows.
  if (!focused_) caret_ = cps.size();
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetPlainText(text_);
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Edit(std::u32string next, size_t caret) {
  text_ = Encode(next);
  caret_ = std::min(caret, next.size());
  focusTime_ = Loop::Current().time->RealtimeSinceStartup();  // the caret shows at once after an edit
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_) return;
  focused_ = true;
  caret_ = Codepoints().size();
  focusTime_ = Loop::Current().time->RealtimeSinceStartup();
  if (Scene* s = node().GetScene()) s->Module<UiModule>().Select(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the module and listeners are called, so a nested call returns at the guard and
  // onEndEdit fires once per focus.
  focused_ = false;
  if (Scene* s = node().GetScene())
    if (auto* m = s->FindModule<UiModule>()) m->Unselect(this);
  if (caretImage) caretImage->node().SetActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  pressed_ = false;
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  const Input& in = *Loop::Current().input;
  std::u32string cps = Codepoints();
  size_t caret = std::min(caret_, cps.size());
  bool changed = false;
  for (uint32_t cp : DecodeUtf8(in.TextTyped())) {
    if (!Typeable(cp)) continue;
    // Typing beyond the limit is dropped: with limit 5 and "abcd" present, typing "xy" adds only
    // the x.
    if (characterLimit > 0 && cps.size() >= static_cast<size_t>(characterLimit)) break;
    cps.insert(cps.begin() + static_cast<std::ptrdiff_t>(caret), static_cast<char32_t>(cp));
    ++caret;
    changed = true;
  }
  // Keys act after the typed text, so a Backspace in the same frame removes the character just
  // typed.
  if (in.KeyPressed(Key::Backspace) && caret > 0) {
    cps.erase(cps.begin() + static_cast<std::ptrdiff_t>(caret - 1));
    --caret;
    changed = true;
  }
  if (in.KeyPressed(Key::Delete) && caret < cps.size()) {
    cps.erase(cps.begin() + static_cast<std::ptrdiff_t>(caret));
    changed = true;
  }
  if (in.KeyPressed(Key::Left) && caret > 0) --caret;
  if (in.KeyPressed(Key::Right) && caret < cps.size()) ++caret;
  if (in.KeyPressed(Key::Home)) caret = 0;
  if (in.KeyPressed(Key::End)) caret = cps.size();
  // A caret move alone raises no event and does not restart the blink.
  if (changed)
    Edit(std::move(cps), caret);
  else
    caret_ = caret;
  // Comes last so that onEndEdit receives the text including this frame's typing.
  if (in.KeyPressed(Key::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
  if (!caretImage || !textComponent) return;
  const double t = Loop::Current().time->RealtimeSinceStartup() - focusTime_;
  // Shown for the first half of each second since focusTime_: on at 0.3, off at 0.7.
  const bool show = focused_ && std::fmod(t, 1.0) < 0.5;
  Node& cn = caretImage->node();
  if (cn.ActiveSelf() != show) cn.SetActive(show);
  if (!show) return;
  const auto& lay = textComponent->Layout();
  if (lay.carets.empty()) return;
  // The clamp guards against a layout with fewer caret stops than the text has positions.
  const CaretStop& stop = lay.carets[std::min(caret_, lay.carets.size() - 1)];
  auto* rt = cn.GetComponent<RectTransform>();
  if (!rt) return;
  if (auto* trt = textComponent->node().GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = trt->pivot;
  // The width follows the font size, 4 at size 50, but never goes below 2.
  rt->sizeDelta = {std::max(2.0f, textComponent->fontSize * 0.08f), stop.ascent + stop.descent};
  // Lowering the pen position by the descent puts the caret's bottom edge below the baseline.
  rt->SetAnchoredPosition({stop.pen.x, stop.pen.y - stop.descent});
  caretImage->color = textComponent->color;
}

// Interactability is sampled at the press; the release checks only that flag and whether the
// finger is still over the field.
void InputField::OnPointerDown(const PointerEvent&) { pressed_ = interactable && CanvasGroup::InteractableOf(node()); }

void InputField::OnPointerUp(const PointerEvent& e) {
  if (pressed_ && e.over) ActivateInputField();
  pressed_ = false;
}

void InputField::OnPressElsewhere() { DeactivateInputField(); }

}  // namespace eng
