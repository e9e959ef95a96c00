// The settings panel of the home screen, in the home scene as the player
// meets it: opened by the settings button, the two toggles and what follows
// them (clicks, the running loop, the music), the saved state it opens with,
// its fit on wide screens, closing it and the nickname field.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/Profile.h"
#include "game/shell/MngSound.h"
#include "game/shell/Setting.h"
#include "support/Harness.h"
#include "support/Nicknames.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

// The home scene, loaded for real, for a player who has a name already.
struct HomeSettings {
  explicit HomeSettings(HarnessOptions options = {}) : h(options) {
    content::RegisterScenes(h.engine().scenes);
    // The loading screen would have brought the sound manager and the ad controller.
    content::BuildKeptManagers(h.engine().scenes.Persistent(), [] {
      content::ServiceSettings s;
      s.consent = UMPManager::Preset::Accept;  // answered, as a scripted run does
      return s;
    }());
    if (prefs::Nickname().Get().empty()) prefs::Nickname().Set("Ana");
    h.Load("Home");
    h.Step(2);
    home = MngHome::ins->home;
    setting = dynamic_cast<Setting*>(MngHome::ins->setting);
  }
  ~HomeSettings() { MngSound::checkSound = true; }  // the switch outlives the engine

  // Through the home screen's settings button, as a player opens it.
  void Open() { TapNode(h.Find("HomeCanvas/HomePanel/Setting")); }
  void Tap(const std::string& path) { TapNode(setting->node().Find(path)); }
  void TapNode(eng::Node* n) {
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->ActiveInHierarchy()) << n->Name();
    eng::Vec2 c[4];
    n->GetComponent<eng::RectTransform>()->WorldCorners(c);
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    h.TouchDown(3, mid.x, mid.y);
    h.Step();
    h.TouchUp(3, mid.x, mid.y);
    h.Step();
  }
  void Type(const std::string& text) {
    h.engine().input.QueueText(text);
    h.Step();
  }
  void Press(eng::Key k) {
    h.engine().input.QueueKey(k, true);
    h.Step();
    h.engine().input.QueueKey(k, false);
    h.Step();
  }
  bool PanelShown() { return setting->node().ActiveInHierarchy(); }
  // Which face of a toggle shows: true the "on" face, false the "off" face.
  static bool ShowsOn(const std::array<eng::Node*, 2>& pair) {
    EXPECT_NE(pair[0]->ActiveSelf(), pair[1]->ActiveSelf()) << "exactly one face shows";
    return pair[0]->ActiveSelf();
  }
  int Clicks() { return MngSound::ins->source->OneShotCount(); }
  bool MusicPlays() { return MngSound::ins->music->IsPlaying(); }
  Messenge& popup() { return *MngHome::ins->messenge; }

  Harness h;
  Home* home = nullptr;
  Setting* setting = nullptr;
};

}  // namespace

TEST(SettingPanel, SoundOffClicksOnceSoundOnClicksNotAndTheChoiceOutlivesARestart) {
  TempDir dir;
  HarnessOptions options;
  options.userDir = dir.path();
  {
    HomeSettings s(options);
    EXPECT_TRUE(s.MusicPlays());  // a fresh installation has the home's music on
    s.Open();
    ASSERT_TRUE(s.ShowsOn(s.setting->sound));
    const int before = s.Clicks();
    s.Tap("Popup/Sound");
    EXPECT_EQ(s.Clicks(), before + 1);  // played while effects were still on
    EXPECT_FALSE(MngSound::checkSound);
    EXPECT_EQ(prefs::Sound().Get(), 0);
    EXPECT_FALSE(s.ShowsOn(s.setting->sound));
    s.h.StepSeconds(1.0f);  // the click has died away

    s.Tap("Popup/Sound");
    EXPECT_EQ(s.Clicks(), 0);  // switching on is silent
    EXPECT_TRUE(MngSound::checkSound);
    EXPECT_TRUE(s.ShowsOn(s.setting->sound));

    s.Tap("Popup/Sound");
    s.Tap("Popup/Music");
    EXPECT_FALSE(s.ShowsOn(s.setting->music));
  }
  // The game started again: both switches are off, on the panel and in effect.
  HomeSettings again(options);
  EXPECT_FALSE(MngSound::checkSound);
  EXPECT_FALSE(again.MusicPlays());
  again.Open();
  EXPECT_FALSE(again.ShowsOn(again.setting->sound));
  EXPECT_FALSE(again.ShowsOn(again.setting->music));
  again.Tap("Popup/Music");
  EXPECT_EQ(again.Clicks(), 0);  // effects stay silent, the toggle's own click included
}

TEST(SettingPanel, SwitchingSoundOffStopsARunningFootstepLoopThatCanStartAgainLater) {
  HomeSettings s;
  s.Open();
  MngSound& sound = *MngSound::ins;
  sound.PlaySoundRun(Sfx::RunLoop);
  ASSERT_TRUE(sound.sourceRun->IsPlaying());
  s.Tap("Popup/Sound");
  EXPECT_FALSE(sound.sourceRun->IsPlaying());
  EXPECT_FALSE(sound.sourceRun->clip);  // freed, or the next run could never start it
  sound.PlaySoundRun(Sfx::RunLoop);
  EXPECT_FALSE(sound.sourceRun->IsPlaying());
  s.Tap("Popup/Sound");
  sound.PlaySoundRun(Sfx::RunLoop);
  EXPECT_TRUE(sound.sourceRun->IsPlaying());
}

TEST(SettingPanel, TheHomesMusicFollowsTheToggleAtOnce) {
  HomeSettings s;
  ASSERT_TRUE(s.MusicPlays());  // started by the home screen
  s.Open();
  s.Tap("Popup/Music");
  EXPECT_FALSE(s.MusicPlays());
  EXPECT_EQ(prefs::Music().Get(), 0);
  s.Tap("Popup/Music");
  EXPECT_TRUE(s.MusicPlays());
  EXPECT_EQ(prefs::Music().Get(), 1);
}

TEST(SettingPanel, OpensOnTheSavedStateFittedToTheScreenAndCloseOrEscapeGoesBackToHome) {
  struct Case {
    int width, height;
    float scale;
  };
  for (const Case c : {Case{1920, 1080, 1.0f}, Case{2400, 1080, 0.8f}}) {
    SCOPED_TRACE(c.width);
    HarnessOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    HomeSettings s(options);
    prefs::Music().Set(0);
    prefs::Nickname().Set("Player0042");
    s.Open();
    EXPECT_TRUE(s.PanelShown());
    EXPECT_FALSE(s.home->node().ActiveSelf());
    EXPECT_NEAR(s.setting->popup->LocalScale().x, c.scale, 1e-4f);
    EXPECT_EQ(s.setting->popup->LocalScale().z, 1.0f);
    EXPECT_FALSE(s.ShowsOn(s.setting->music));
    EXPECT_TRUE(s.ShowsOn(s.setting->sound));
    EXPECT_EQ(s.setting->nickname->GetText(), "Player0042");

    s.Tap("Popup/Close");
    EXPECT_FALSE(s.PanelShown());
    EXPECT_TRUE(s.home->node().ActiveSelf());

    // A name saved meanwhile shows when the panel opens again; Escape closes it as the close button does.
    prefs::Nickname().Set("Renamed");
    s.Open();
    EXPECT_EQ(s.setting->nickname->GetText(), "Renamed");
    EXPECT_NEAR(s.setting->popup->LocalScale().x, c.scale, 1e-4f);
    s.Press(eng::Key::Escape);
    EXPECT_FALSE(s.PanelShown());
    EXPECT_TRUE(s.home->node().ActiveSelf());
    EXPECT_EQ(s.home->nicknameText->text, "Renamed");
  }
}

TEST(SettingPanel, TheNicknameFollowsTheHomeScreensRules) {
  HomeSettings s;
  prefs::Nickname().Set("Player1234");
  s.Open();
  eng::InputField& field = *s.setting->nickname;
  const int cap = Profile::kMaxNicknameLength;

  // Markup is a name like any other: saved and shown exactly as typed, cut at the cap.
  s.Tap("Popup/Nickname");
  ASSERT_TRUE(field.IsFocused());
  for (int i = 0; i < 10; ++i) s.Press(eng::Key::Backspace);
  s.Type("<b>Ann</b> & <color=#FF0000>x</color>");
  s.Press(eng::Key::Return);
  const std::string capped = std::string("<b>Ann</b> & <color=#FF0000>x</color>").substr(0, cap);
  EXPECT_EQ(prefs::Nickname().Get(), capped);
  EXPECT_EQ(field.textComponent->text, capped);
  EXPECT_FALSE(field.textComponent->richText);
  EXPECT_FALSE(s.popup().Showing());

  // A name with nothing to read is refused with the home screen's message.
  for (const std::string& blank : testing_support::InvisibleNames()) {
    SCOPED_TRACE(eng::utf8::Printable(blank));
    s.Tap("Popup/Nickname");
    for (int i = 0; i < cap; ++i) s.Press(eng::Key::Backspace);
    s.Type(blank);
    s.Press(eng::Key::Return);
    EXPECT_EQ(prefs::Nickname().Get(), capped);  // the saved name stays
    EXPECT_EQ(field.GetText(), capped);          // and the field shows it again
    ASSERT_TRUE(s.popup().Showing());
    EXPECT_EQ(s.popup().contentText->text, Profile::kEmptyNameMessage);
    s.popup().Yes();
    s.h.Step();
    EXPECT_TRUE(s.PanelShown());
  }

  // Leaving the field with a tap elsewhere ends the edit the same way.
  s.Tap("Popup/Nickname");
  for (int i = 0; i < 3; ++i) s.Press(eng::Key::Backspace);
  s.Type("Z");
  s.Tap("Popup/Title");
  const std::string edited = capped.substr(0, capped.size() - 3) + "Z";
  EXPECT_EQ(prefs::Nickname().Get(), edited);

  // So does Escape in the middle of typing: the panel closes and the home screen shows the new name.
  s.Tap("Popup/Nickname");
  s.Type("Q");
  s.Press(eng::Key::Escape);
  EXPECT_FALSE(s.PanelShown());
  EXPECT_EQ(prefs::Nickname().Get(), edited + "Q");
  EXPECT_EQ(s.home->nicknameText->text, edited + "Q");
  EXPECT_FALSE(s.home->nicknameText->richText);
}
