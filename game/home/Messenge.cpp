#include "game/home/Messenge.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"
#include "game/shell/Sounds.h"

namespace {

void Click() { sound::Play(Sfx::Click); }

float LocalY(const eng::Node* n) { return n ? n->LocalPosition().y : 0.0f; }

}  // namespace

void Messenge::OnEnable() {
  if (fitted_) return;
  fitted_ = true;
  if (popup) FitToScreen(*popup);
}

bool Messenge::Showing() const { return node().ActiveSelf(); }

void Messenge::Show(const std::string& content) {
  // The game's own messages: their colour tags are drawn, not printed.
  if (contentText) contentText->SetText(content);
}

void Messenge::Init(const std::string& content) {
  Show(content);
  if (no) no->SetActive(false);
  if (yes) yes->SetLocalPosition({0.0f, LocalY(yes), 0.0f});
  callback_ = nullptr;
  node().SetActive(true);
}

void Messenge::Init(const std::string& content, std::function<void()> callback) {
  Show(content);
  if (no) {
    no->SetActive(true);
    no->SetLocalPosition({-kButtonSpread, LocalY(yes), 0.0f});
  }
  if (yes) yes->SetLocalPosition({kButtonSpread, LocalY(yes), 0.0f});
  callback_ = std::move(callback);
  node().SetActive(true);
}

void Messenge::Yes() {
  // A closed popup has no button to press (a second tap in the closing frame).
  if (!Showing()) return;
  Click();
  if (callback_) callback_();
  node().SetActive(false);
}

void Messenge::No() {
  if (!Showing()) return;
  Click();
  node().SetActive(false);
}
