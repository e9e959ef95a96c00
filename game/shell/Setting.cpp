#include "game/shell/Setting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/InputField.h"
#include "game/base/NicknameRules.h"
#include "game/base/Palette.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/services/MaxController.h"
#include "game/services/UMPManager.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"

namespace {

void PlayClick() { sound::Play(Sfx::Click); }

void ShowPair(const std::array<eng::Node*, 2>& pair, bool on) {
  if (pair[0]) pair[0]->SetActive(on);
  if (pair[1]) pair[1]->SetActive(!on);
}

}  // namespace

void Setting::OnEnable() {
  // Fitted at each opening, so a window resized since the last one is met too.
  if (popup) FitToScreen(*popup);
  if (nickname) {
    nickname->characterLimit = nickname::kMaxLength;
    nickname->SetText(nickname::Clean(prefs::Nickname().Get()));
  }
  ShowToggles();
}

void Setting::ShowToggles() {
  ShowPair(music, prefs::Music().Get() == 1);
  ShowPair(sound, prefs::Sound().Get() == 1);
  ShowPair(palette, SavedPalette() == ColourPalette::Standard);
}

void Setting::SwitchPalette() {
  PlayClick();
  const bool standard = SavedPalette() != ColourPalette::Standard;
  SavePalette(standard ? ColourPalette::Standard : ColourPalette::ColourBlindSafe);
  ShowPair(palette, standard);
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
  soundSwitched.Emit(on);
}

void Setting::Exit() {
  PlayClick();
  if (home) home->SetActive(true);
  node().SetActive(false);
}

void Setting::Privacy() {
  PlayClick();
  if (!UMPManager::Instance) {
    eng::Log::Error("settings: no consent flow runs; the privacy dialog cannot open");
    return;
  }
  UMPManager::Instance->ShowDialog();
}

void Setting::BackHome() {
  PlayClick();
  ads::ShowInterstitial();  // the load does not wait for it: the advert shows over the loading screen
  Loading::LoadScene("Home");
}

void Setting::Resume() {
  PlayClick();
  node().SetActive(false);
  resumed.Emit();
}

void Setting::EndEditNickname() {
  if (!nickname) return;
  // Direction controls go before the name is judged or kept: what is saved is what shows.
  const std::string typed = nickname::Clean(nickname->GetText());
  if (!nickname::Readable(typed)) {
    eng::Log::Info("settings: a nickname with nothing to read is not kept; the saved one stays");
    nickname->SetText(nickname::Clean(prefs::Nickname().Get()));
    nicknameRefused.Emit(nickname::kEmptyMessage);
    return;
  }
  if (typed != nickname->GetText()) nickname->SetText(typed);
  prefs::Nickname().Set(typed);
  eng::Log::Info("settings: nickname saved (" + std::to_string(typed.size()) + " bytes)");
}
