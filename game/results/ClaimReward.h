#pragma once
// The popup that presents a won item: its picture flies from where it was
// shown (a progress icon, a wheel slot) to the middle, grows to full size and
// wobbles. The lucky wheel's entry offers only the claim button; the victory
// entry offers the skin for a rewarded video, and after 3 s the lose button.
// It runs while the game may be paused: its tweens and waits use real time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng
struct DataShop;

class ClaimReward : public eng::Component {
 public:
  eng::Node* popup = nullptr;        // the frame, scaled to the screen's aspect
  eng::Image* iconReward = nullptr;  // the presented item; its parent node wobbles
  eng::Node* claimIt = nullptr;
  eng::Node* getIt = nullptr;
  eng::Node* loseIt = nullptr;
  std::function<void()> callback;           // run by the claim button (the wheel's entry)
  std::function<void()> callbackRewardWin;  // run after the get or lose button (the victory panel)
  eng::TexturePtr spLast;                   // the picture the wheel's entry presented last
  const DataShop* dataShop = nullptr;       // whose skin pictures name the skin the victory entry grants

  void Start() override;  // the frame fits the screen

  // The lucky wheel's entry. The same picture as last time only resets the
  // buttons (a caller repeating the call causes no restart).
  void Init(eng::TexturePtr sp, const eng::RectTransform& reward, std::function<void()> action);
  // The victory entry: `reward` is the progress icon, whose picture is presented.
  void Init(const eng::RectTransform& reward);
  void Claim();
  void GetIt();
  void LoseIt();

 private:
  void Present(const eng::TexturePtr& sp, const eng::RectTransform& reward);
  void Wobble();
  // Runs `action` once `period` real seconds have passed, counted by this wait alone.
  void Wait(float period, std::function<void()> action);
};
