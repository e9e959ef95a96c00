// The settings panel of the home screen: the two toggles and what follows
// them (clicks, the running loop, the music), the saved state it opens with,
// its fit on wide screens, the close button and the nickname field.
#include <gtest/gtest.h>

#include "content/scenes/SettingPanel.h"
#include "content/scenes/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Setting.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

// A home canvas holding a stand-in home panel and the settings panel, with the sound manager.
struct HomeSettings {
  explicit HomeSettings(HarnessOptions options = {}) : h(options) {
    eng::Scene& s = h.Scene();
    content::BuildSoundManager(s);
    eng::Node& canvas = s.CreateNode("Canvas");
    canvas.layer = 5;
    canvas.AddComponent<eng::Canvas>();
    home = &canvas.CreateChild("Home", false);
    setting = &content::BuildSettingPanel(canvas, false);
    setting->home = home;
    h.Step();
  }
  ~HomeSettings() { MngSound::checkSound = true; }  // the switch outlives the engine

  void Open() {
    setting->node().SetActive(true);
    h.Step();
  }
  void Tap(const std::string& path) {
    eng::Node* n = setting->node().Find(path);
    ASSERT_NE(n, nullptr) << path;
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
  // Which face of a toggle shows: true the "on" face, false the "off" face.
  static bool ShowsOn(const std::array<eng::Node*, 2>& pair) {
    EXPECT_NE(pair[0]->ActiveSelf(), pair[1]->ActiveSelf()) << "exactly one face shows";
    return pair[0]->ActiveSelf();
  }
  int Clicks() { return MngSound::ins->source->OneShotCount(); }

  Harness h;
  eng::Node* home = nullptr;
  Setting* setting = nullptr;
};

}  // namespace

TEST(SettingPanel, SoundOffClicksOnceSoundOnClicksNotAndTheChoiceOutlivesARestart) {
  TempDir dir;
  HarnessOptions options;
  options.userDir = dir.path();
  {
    HomeSettings s(options);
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
  sound.PlaySoundRun(1);
  ASSERT_TRUE(sound.sourceRun->IsPlaying());
  s.setting->Sound();
  EXPECT_FALSE(sound.sourceRun->IsPlaying());
  EXPECT_FALSE(sound.sourceRun->clip);  // freed, or the next run could never start it
  sound.PlaySoundRun(1);
  EXPECT_FALSE(sound.sourceRun->IsPlaying());
  s.setting->Sound();
  sound.PlaySoundRun(1);
  EXPECT_TRUE(sound.sourceRun->IsPlaying());
}

TEST(SettingPanel, TheHomesMusicFollowsTheToggleAtOnce) {
  HomeSettings s;
  MngSound::ins->PlayMusic();  // as the home screen starts it
  s.Open();
  s.Tap("Popup/Music");
  EXPECT_FALSE(MngSound::ins->music->IsPlaying());
  EXPECT_EQ(prefs::Music().Get(), 0);
  s.Tap("Popup/Music");
  EXPECT_TRUE(MngSound::ins->music->IsPlaying());
  EXPECT_EQ(prefs::Music().Get(), 1);
}

TEST(SettingPanel, OpensOnTheSavedStateFittedToTheScreenAndClosesBackToHome) {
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
    EXPECT_NEAR(s.setting->popup->LocalScale().x, c.scale, 1e-4f);
    EXPECT_EQ(s.setting->popup->LocalScale().z, 1.0f);
    EXPECT_FALSE(s.ShowsOn(s.setting->music));
    EXPECT_TRUE(s.ShowsOn(s.setting->sound));
    EXPECT_EQ(s.setting->nickname->GetText(), "Player0042");

    // A name saved meanwhile shows when the panel opens again.
    s.Tap("Popup/Close");
    EXPECT_FALSE(s.setting->node().ActiveSelf());
    EXPECT_TRUE(s.home->ActiveSelf());
    prefs::Nickname().Set("Renamed");
    s.Open();
    EXPECT_EQ(s.setting->nickname->GetText(), "Renamed");
    EXPECT_NEAR(s.setting->popup->LocalScale().x, c.scale, 1e-4f);
  }
}

TEST(SettingPanel, TheNicknameIsKeptAsTypedWithinItsCapAndAnEmptyOneIsRefused) {
  HomeSettings s;
  std::string told;
  s.setting->showMessage = [&told](const std::string& m) { told = m; };
  prefs::Nickname().Set("Player1234");
  s.Open();
  eng::InputField& field = *s.setting->nickname;

  // Markup is a name like any other: saved and shown exactly as typed, cut at the cap.
  s.Tap("Popup/Nickname");
  ASSERT_TRUE(field.IsFocused());
  for (int i = 0; i < 10; ++i) s.Press(eng::Key::Backspace);
  s.Type("<b>Ann</b> & <color=#FF0000>x</color>");
  s.Press(eng::Key::Return);
  const std::string capped = std::string("<b>Ann</b> & <color=#FF0000>x</color>").substr(0, Setting::kNicknameLimit);
  EXPECT_EQ(prefs::Nickname().Get(), capped);
  EXPECT_EQ(field.textComponent->text, capped);
  EXPECT_FALSE(field.textComponent->richText);

  struct Case {
    const char* typed;
  };
  for (const Case c : {Case{""}, Case{"   "}}) {
    SCOPED_TRACE(c.typed);
    told.clear();
    s.Tap("Popup/Nickname");
    for (int i = 0; i < Setting::kNicknameLimit; ++i) s.Press(eng::Key::Backspace);
    s.Type(c.typed);
    s.Press(eng::Key::Return);
    EXPECT_EQ(prefs::Nickname().Get(), capped);  // the saved name stays
    EXPECT_EQ(field.GetText(), capped);          // and the field shows it again
    EXPECT_FALSE(told.empty());
  }
  // Leaving the field with a tap elsewhere ends the edit the same way.
  s.Tap("Popup/Nickname");
  for (int i = 0; i < 3; ++i) s.Press(eng::Key::Backspace);
  s.Type("Z");
  s.Tap("Popup/Title");
  EXPECT_EQ(prefs::Nickname().Get(), capped.substr(0, capped.size() - 3) + "Z");
}
