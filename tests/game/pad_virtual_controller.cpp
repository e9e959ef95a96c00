// A game controller end to end: SDL's virtual joystick, seen by the desktop
// backend as a real game controller, plays a fight (the stick runs, the right
// stick turns the view, A strikes, Start pauses, B goes back, pulling it out
// lets go of the stick) and drives the booster popup and the home screen's
// cards with the d-pad alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "content/Scenes.h"
#include "content/scenes/LoadingScene.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/base/PrefKeys.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/home/Home.h"
#include "game/home/MngHome.h"
#include "game/home/ModeUI.h"
#include "game/hud/Boosters.h"
#include "game/hud/PadHints.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/match/MngUI.h"
#include "game/match/PauseReasons.h"
#include "game/shell/Loading.h"
#include "game/shell/PadFocus.h"
#include "game/stage/MngPool.h"
#include "support/Harness.h"

namespace {

// A controller plugged in through SDL: the backend opens it as any other.
class VirtualPad {
 public:
  bool Attach() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) return false;
    joystick_ = SDL_JoystickOpen(index_);
    return joystick_ != nullptr;
  }
  void Axis(SDL_GameControllerAxis a, float v) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(std::lround(v * 32767.0f)));
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void Detach() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }
  ~VirtualPad() { Detach(); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class PadPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // An offscreen window never has the keyboard focus, and SDL drops a
    // controller's input for a game in the background unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine_ = testing_support::MakeOffscreenEngine(1280, 720, &clock_);
    if (!engine_) GTEST_SKIP() << "no offscreen GL ES 3 window";
    pad_ = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad_->Attach()) << SDL_GetError();
  }
  void TearDown() override {
    pad_.reset();  // before the backend closes SDL's controller system
    engine_.reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0 / 60.0);
      engine_->RunFrame();
    }
  }
  // A press and release, a few frames each, as a thumb gives them.
  void Press(SDL_GameControllerButton b) {
    pad_->Button(b, true);
    Step(3);
    pad_->Button(b, false);
    Step(3);
  }
  PadFocus* Focus() const {
    PadFocus* found = nullptr;
    engine_->scenes.ForEachRunning([&](eng::Scene& s) {
      for (size_t i = 0; i < s.RootCount(); ++i)
        if (auto* f = s.Root(i)->GetComponent<PadFocus>()) found = f;
    });
    return found;
  }
  eng::Button* Focused() const {
    PadFocus* f = Focus();
    return f && f->RingShown() ? f->Navigator().Focused() : nullptr;
  }

  eng::VirtualClock* clock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<VirtualPad> pad_;
};

float Yaw(const SwipeLook& look) { return look.node().LocalEulerAngles().y; }

TEST_F(PadPlay, AControllerPlaysAFight) {
  content::RegisterScenes(engine_->scenes);
  content::LoadMatch(engine_->scenes, MatchMode::Fight);
  Step(3);
  ASSERT_EQ(engine_->input.PadCount(), 1) << "the virtual pad did not arrive as a game controller";
  MatchContext& match = MatchContext::Of(*engine_->scenes.Active());
  for (int i = 0; i < 60 && !match.ui->boosters->ActiveInHierarchy(); ++i) Step();
  ASSERT_TRUE(match.ui->boosters->ActiveInHierarchy());

  // The booster popup by the d-pad: the first press shows the ring, the next
  // ones reach the close button in the corner, A presses it.
  Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_NE(Focused(), nullptr);
  Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  eng::Button* close = match.ui->boosters->GetComponent<Boosters>()->close->GetComponent<eng::Button>();
  ASSERT_EQ(Focused(), close);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(match.ui->boosters->ActiveInHierarchy());
  for (int i = 0; i < 60 * 10 && !match.Playing(); ++i) Step();
  ASSERT_TRUE(match.Playing());
  EXPECT_EQ(Focused(), nullptr) << "in play the ring is put away";

  // The left stick runs the player, past its dead zone only.
  Player& player = *match.player;
  const eng::Vec3 before = player.node().Position();
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
  Step(20);
  EXPECT_FALSE(match.move.Held()) << "a resting stick's drift is no push";
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  Step(60);
  EXPECT_TRUE(match.move.Held());
  const eng::Vec3 after = player.node().Position();
  EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), 2.0f);
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  Step(2);
  EXPECT_FALSE(match.move.Held());

  // The right stick turns the view and tilts it no further than a swipe may.
  SwipeLook& look = *match.look;
  const float yaw = Yaw(look);
  pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
  Step(30);
  pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
  EXPECT_GT(std::abs(eng::DeltaAngle(yaw, Yaw(look))), 40.0f);
  for (float pushed : {-1.0f, 1.0f}) {  // SDL's y grows downwards: -1 is pushed up
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTY, pushed);
    Step(240);
    const float pitch = eng::DeltaAngle(0.0f, look.node().LocalEulerAngles().x);
    EXPECT_NEAR(pitch, pushed < 0 ? look.LowestPitch() : 90.0f, 0.05f);
  }
  pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
  Step(2);

  // A strikes the rival in front; the HUD names the buttons while the pad plays.
  Human* alive = nullptr;  // the rivals fight each other meanwhile
  for (Human* h : match.pool->humans)
    if (!h->isDie && !alive) alive = h;
  ASSERT_NE(alive, nullptr);
  Human& rival = *alive;
  // Held in the strike's box, as it would walk on meanwhile.
  auto hold = [&] { rival.node().SetPosition(player.objFindEnemy->Position() - eng::Vec3(0, 1, 0)); };
  for (int i = 0; i < 30; ++i) {
    hold();
    Step();
  }
  ASSERT_FALSE(rival.isDie) << "only the strike may fell it";
  pad_->Button(SDL_CONTROLLER_BUTTON_A, true);
  for (int i = 0; i < 40 && !rival.isDie; ++i) {
    if (i == 3) pad_->Button(SDL_CONTROLLER_BUTTON_A, false);
    hold();
    Step();
  }
  pad_->Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(rival.isDie);
  EXPECT_TRUE(match.hud->node().GetComponent<PadHints>()->Showing());
  EXPECT_TRUE(match.hud->btnAttack->Find("PadHint")->ActiveInHierarchy());

  // Start pauses through the pause panel's reason; B there goes back as Escape does.
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(match.ui->pause->ActiveInHierarchy());
  EXPECT_TRUE(match.state->Pause().Holds(PauseReason::PausePanel));
  EXPECT_EQ(engine_->time.timeScale, 0.0f);
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(Focused(), nullptr) << "the pause panel's buttons are the pad's";
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(match.ui->pause->ActiveInHierarchy());
  EXPECT_FALSE(match.state->Pause().Paused());
  EXPECT_EQ(engine_->time.timeScale, 1.0f);
  EXPECT_TRUE(match.hud->btnAttack->Find("PadHint")->ActiveInHierarchy()) << "B is the pad's, not a key's";

  // A touch puts the hints away again.
  engine_->input.QueueTouchDown(5, {900, 500});
  Step(2);
  engine_->input.QueueTouchUp(5, {900, 500});
  Step(2);
  EXPECT_FALSE(match.hud->btnAttack->Find("PadHint")->ActiveInHierarchy());

  // Pulled out mid-run: the stick is let go at once.
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  Step(5);
  ASSERT_TRUE(match.move.Held());
  pad_->Detach();
  Step(3);
  EXPECT_EQ(engine_->input.PadCount(), 0);
  EXPECT_FALSE(match.move.Held());
}

TEST_F(PadPlay, TheDpadReachesAndPlaysAModeCard) {
  prefs::Nickname().Set("Ana");
  content::RegisterScenes(engine_->scenes);
  MatchMode started = kDefaultMode;
  int matches = 0;
  engine_->scenes.Register("Gameplay", [&](eng::Scene& s) {  // the match's load is noted, not built
    ++matches;
    if (const auto* config = std::any_cast<MatchConfig>(&s.LoadArgs())) started = config->mode;
  });
  content::BuildKeptManagers(engine_->scenes.Persistent(), [] {
    content::ServiceSettings s;
    s.consent = UMPManager::Preset::Accept;
    return s;
  }());
  Loading::Flow().begin = true;
  engine_->scenes.LoadScene("Home");
  Step(3);
  ASSERT_NE(MngHome::ins, nullptr);
  Home& home = *MngHome::ins->home;
  auto cardButton = [&](int i) { return home.modeUIs.at(static_cast<size_t>(i))->node().GetComponent<eng::Button>(); };

  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // shows the ring on the middle card
  ASSERT_EQ(Focused(), cardButton(2));
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Focused(), cardButton(1));
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Focused(), cardButton(0));
  Press(SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 600 && engine_->scenes.Active()->Name() != "Gameplay"; ++i) Step();
  EXPECT_EQ(matches, 1);
  EXPECT_EQ(started, MatchMode::Eggs);
}

}  // namespace
