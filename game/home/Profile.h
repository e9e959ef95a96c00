#pragma once
// The nickname panel of a first launch. It fills in a generated name
// ("Player" and four digits) and stores it at once, so a player who just
// confirms, or whose game is killed before confirming, already has a name.
#include <string>

#include "engine/core/Component.h"
#include "game/base/NicknameRules.h"

namespace eng {
class InputField;
class Node;
}  // namespace eng

class Profile : public eng::Component {
 public:
  eng::Node* popup = nullptr;  // the panel's frame, fitted to the screen
  eng::InputField* nickname = nullptr;

  // Long enough for the generated names and a little more, short enough
  // for the name tags and the standings rows.
  static constexpr int kMaxNicknameLength = nickname::kMaxLength;
  static constexpr const char* kEmptyNameMessage = nickname::kEmptyMessage;

  // The first time the panel shows: the frame fitted, a name generated and stored.
  void OnEnable() override;
  // Stores the typed name and shows the home screen; a name with nothing to
  // read in it is refused with a message and the stored name stays.
  void Confirm();

  // True when `name` has a character other than spaces.
  static bool Readable(const std::string& name);

 private:
  bool shown_ = false;
};
