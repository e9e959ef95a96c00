#include "game/shell/Setting.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/InputField.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/Profile.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngLogic.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/ScreenFit.h"

namespace {

constexpr int kClick = 0;

void PlayClick() {
  if (MngSound::ins) MngSound::ins->PlaySound(kClick);
}

void ShowPair(const std::array<eng::Node*, 2>& pair, bool on) {
  if (pair[0]) pair[0]->SetActive(on);
  if (pair[1]) pair[1]->SetActive(!on);
}

}  // namespace

void Setting::OnEnable() {
  // Fitted at each opening, so a window resized since the last one is met too.
  if (popup) FitToScreen(*popup);
  if (nickname) {
    nickname->characterLimit = Profile::kMaxNicknameLength;
    nickname->SetText(prefs::Nickname().Get());
  }
  ShowToggles();
}

void Setting::ShowToggles() {
  ShowPair(music, prefs::Music().Get() == 1);
  ShowPair(sound, prefs::Sound().Get() == 1);
}

void Setting::Music() {
  PlayClick();
  const bool on = !MngSound::MusicSetting();
  ShowPair(music, on);
  // Only the home screen has music; in a match the toggle changes the setting alone.
  if (MngSound::ins)
    MngSound::ins->SetMusicSetting(on, !inMatch);
  else
    prefs::Music().Set(on ? 1 : 0);
}

void Setting::Sound() {
  const bool on = !MngSound::SoundSetting();
  ShowPair(sound, on);
  // Switching off clicks while effects are still on; switching on is silent.
  if (!on) PlayClick();
  if (MngSound::ins) {
    // This also stops a running footstep loop, which would otherwise play on:
    // once effects are off, the loop's own stop does nothing.
    MngSound::ins->SetSoundSetting(on);
  } else {
    prefs::Sound().Set(on ? 1 : 0);
    MngSound::checkSound = on;
  }
  if (inMatch) MuteMonsters(!on);
}

void Setting::MuteMonsters(bool mute) {
  const MngLogic* logic = MatchContext::Of(node()).logic;
  if (!logic) return;
  // The second giant has a voice of its own too: it follows the switch like the others.
  for (Tallgrim* giant : {logic->tallgrim, logic->nimmara})
    if (giant && giant->audioSource) giant->audioSource->mute = mute;
  if (logic->skrawk && logic->skrawk->audioSource) logic->skrawk->audioSource->mute = mute;
}

void Setting::Exit() {
  PlayClick();
  if (home) home->SetActive(true);
  node().SetActive(false);
}

void Setting::BackHome() {
  PlayClick();
  ads::ShowInterstitial();  // the load does not wait for it: the advert shows over the loading screen
  Loading::LoadScene("Home");
}

void Setting::Resume() {
  PlayClick();
  E().time.timeScale = 1.0f;
  node().SetActive(false);
  if (UIPlay* hud = MatchContext::Of(node()).hud) hud->node().SetActive(true);
}

void Setting::EndEditNickname() {
  if (!nickname) return;
  const std::string typed = nickname->GetText();
  if (!Profile::Readable(typed)) {
    eng::Log::Info("settings: a nickname with nothing to read is not kept; the saved one stays");
    nickname->SetText(prefs::Nickname().Get());
    if (MngHome::ins && MngHome::ins->messenge) MngHome::ins->messenge->Init(Profile::kEmptyNameMessage);
    return;
  }
  prefs::Nickname().Set(typed);
  eng::Log::Info("settings: nickname saved (" + std::to_string(typed.size()) + " bytes)");
}
