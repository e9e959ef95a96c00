#include "game/home/Profile.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/InputField.h"
#include "game/base/NicknameRules.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/shell/Sounds.h"

bool Profile::Readable(const std::string& name) { return nickname::Readable(name); }

// Done when the panel first shows rather than a frame later, so the name is
// stored before the first frame and the first picture shows it filled in.
void Profile::OnEnable() {
  if (shown_) return;
  shown_ = true;
  if (popup) FitToScreen(*popup);
  std::string name = "Player";
  for (int i = 0; i < 4; ++i) name += std::to_string(E().random.Range(0, 10));
  if (nickname) {
    nickname->characterLimit = kMaxNicknameLength;
    nickname->SetText(name);
  }
  prefs::Nickname().Set(name);
}

void Profile::Confirm() {
  sound::Play(Sfx::Click);
  const std::string name = nickname::Clean(nickname ? nickname->GetText() : prefs::Nickname().Get());
  if (!Readable(name)) {
    if (MngHome::ins && MngHome::ins->messenge) MngHome::ins->messenge->Init(kEmptyNameMessage);
    return;
  }
  prefs::Nickname().Set(name);
  eng::Log::Info("profile: nickname confirmed (" + std::to_string(name.size()) + " bytes)");
  node().SetActive(false);
  if (MngHome::ins && MngHome::ins->home) MngHome::ins->home->node().SetActive(true);
}
