#pragma once
// InputField: a one-line text editor. A tap on it starts editing with the
// caret at the end; typed text (Input::TextTyped), Backspace, Delete, Left,
// Right, Home and End edit it. Editing ends on Return, on a press anywhere
// else, or when the field is disabled; onEndEdit fires once per editing.
// The text is shown literally (never as markup), through textComponent.
#include <string>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Text;
class Graphic;
class Image;

class InputField final : public UiBehaviour, public PointerHandler {
 public:
  InputField() : UiBehaviour(ui_role::kHandler) {}
  Text* textComponent = nullptr;   // shows the text (set literally)
  Graphic* placeholder = nullptr;  // shown while the text is empty
  Image* caretImage = nullptr;     // the caret bar; created by Awake when missing
  int characterLimit = 0;          // code points; 0: none
  bool interactable = true;
  UiEvent<const std::string&> onValueChanged;  // every edit while editing
  UiEvent<const std::string&> onEndEdit;       // once when editing ends

  const std::string& GetText() const { return text_; }
  // Sets the text from code (cut to the limit); fires no events.
  void SetText(const std::string& utf8);
  bool IsFocused() const { return focused_; }
  // Caret position in code points from the start.
  size_t CaretPosition() const { return caret_; }
  void ActivateInputField();
  // Ends editing (fires onEndEdit once if editing was on).
  void DeactivateInputField();

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPressElsewhere() override;

 private:
  void Refresh();
  void Edit(std::u32string next, size_t caret);
  std::u32string Codepoints() const;
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  bool pressed_ = false;
  double focusTime_ = 0.0;
};

}  // namespace eng
