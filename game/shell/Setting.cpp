#include "game/shell/Setting.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/InputField.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngLogic.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"
#include "game/services/MaxController.h"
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

// A name of nothing but spaces would leave the tag as blank as an empty one.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

void Setting::OnEnable() {
  // Fitted at each opening, so a window resized since the last one is met too.
  if (popup) FitToScreen(*popup);
  if (nickname) {
    nickname->characterLimit = kNicknameLimit;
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
  const bool on = prefs::Music().Get() != 1;
  ShowPair(music, on);
  prefs::Music().Set(on ? 1 : 0);
  // Only the home screen has music; in a match the toggle changes the setting alone.
  if (inMatch || !MngSound::ins) return;
  if (on)
    MngSound::ins->PlayMusic();
  else
    MngSound::ins->StopMusic();
}

void Setting::Sound() {
  const bool on = prefs::Sound().Get() != 1;
  ShowPair(sound, on);
  prefs::Sound().Set(on ? 1 : 0);
  if (!on) {
    // The click and the loop's stop both go while effects are still on: a
    // stop with effects off does nothing, and the footsteps would run on.
    if (MngSound::ins) {
      MngSound::ins->PlaySound(kClick);
      MngSound::ins->StopSoundRun();
    }
    MngSound::checkSound = false;
  } else {
    MngSound::checkSound = true;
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
  eng::SceneManager& scenes = E().scenes;
  if (!scenes.Has("Home")) {
    eng::Log::Error("pause panel: there is no home screen to go back to");
    return;
  }
  ads::ShowInterstitial();  // the load does not wait for it: the advert shows over the loading
  scenes.LoadScene("Home");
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
  if (Blank(typed)) {
    eng::Log::Info("settings: an empty nickname is not kept; the saved one stays");
    nickname->SetText(prefs::Nickname().Get());
    if (showMessage) showMessage("Your nickname cannot be empty");
    return;
  }
  prefs::Nickname().Set(typed);
}
