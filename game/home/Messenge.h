#pragma once
// The home scene's message popup: one line of rich text with a single
// confirm button, or a question with Yes and No where Yes runs the caller's
// action. A new message replaces the one showing; there is no queue.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class Messenge : public eng::Component {
 public:
  eng::Node* popup = nullptr;  // the frame, fitted to the screen
  eng::Text* contentText = nullptr;
  eng::Node* no = nullptr;
  eng::Node* yes = nullptr;  // also the only button of a one-button message

  // Half the distance between Yes and No, reference pixels.
  static constexpr float kButtonSpread = 192.0f;

  void OnEnable() override;  // the first time: the frame fitted

  // A message with one button; its Yes runs nothing.
  void Init(const std::string& content);
  // A question; Yes runs `callback`, then closes.
  void Init(const std::string& content, std::function<void()> callback);
  void Yes();
  void No();  // closes without running the action
  bool Showing() const;

 private:
  void Show(const std::string& content);
  std::function<void()> callback_;
  bool fitted_ = false;
};
