#include "content/scenes/MiniGames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/MiniGameArt.h"
#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerArea.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/match/Tags.h"
#include "game/minigames/ClickNumber.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/minigames/Experiment.h"
#include "game/minigames/LeverPuzzle.h"
#include "game/minigames/MiniGameKit.h"
#include "game/minigames/Music.h"
#include "game/minigames/RecycleBin.h"
#include "game/minigames/ScreenFit.h"
#include "game/minigames/WashingMachine.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;
namespace pal = art::pal;

// Panels are laid out on a 1920 x 1080 frame (ScreenFit keeps it on screen at
// 20:9). Every button is at least 180 x 180 there: on a 1080-pixel-high phone
// that is 180 pixels at 16:9 and at 20:9, above the 144 pixels of 48 dp at
// three pixels a dp.
const Vec2 kFrame{1920, 1080};
// Centred at y -20 in the frame, the board spans -450 to 410, so the title ribbon at 405 straddles
// its top edge. The board's sprite is painted at half these numbers, 750 by 430, and has to change
// with them.
const Vec2 kBoard{1500, 860};
const Color kBackdrop{0.04f, 0.05f, 0.14f, 0.55f};
const Color kCream{0.99f, 0.96f, 0.88f, 1};
const Color kBorder{0.16f, 0.2f, 0.45f, 1};

// The position is taken from the parent's centre. Touches pass through these pictures, so art laid
// over a button's hit area cannot swallow its taps.
eng::Image& Picture(eng::Node& parent, const std::string& name, Vec2 pos, Vec2 size, eng::TexturePtr sprite,
                    Color c = Color::White()) {
  auto& img = ui::AddImage(ui::Rect(parent, name, {0.5f, 0.5f}, pos, size), std::move(sprite), c);
  img.raycastTarget = false;
  return img;
}

// Position and size are kept, so the pivot lands on the node's position and the rectangle shifts
// around it. The bin's lid is 300 wide with pivot x 0.04 at -138: it spans -150 to 150, with the
// hinge 12 in from its left end.
void SetPivot(eng::Node& n, Vec2 pivot) {
  auto* rect = n.GetComponent<eng::RectTransform>();
  const Vec2 pos = rect->AnchoredPosition(), size = rect->sizeDelta;
  rect->Set(rect->anchorMin, rect->anchorMax, pivot, pos, size);
}

// A full-screen panel: a dim backdrop that keeps touches off the HUD, and the
// fitted frame with its board and title ribbon. Returns the frame.
eng::Node& PanelShell(eng::Node& panel, const std::string& title) {
  ui::AddImage(panel, nullptr, kBackdrop);  // a raycast target: the HUD below gets no touch
  // A tap that hits no piece of the puzzle is told apart from a dead screen.
  panel.AddComponent<eng::PointerArea>().onDown.AddListener([](const eng::PointerEvent&) { minigames::MissedTap(); });
  eng::Node& frame = ui::Rect(panel, "Frame", {0.5f, 0.5f}, {0, 0}, kFrame);
  frame.AddComponent<ScreenFit>();
  // Painted at half size and shown at twice: the corners scale evenly.
  Picture(frame, "Board", {0, -20}, kBoard, art::PanelSprite(750, 430, 26, kCream, kBorder, 5));
  eng::Node& ribbon = ui::Rect(frame, "Title", {0.5f, 0.5f}, {0, 405}, {1040, 120});
  ui::AddImage(ribbon, art::ButtonSprite(520, 60, pal::kOrange)).raycastTarget = false;
  ui::AddText(ui::Rect(ribbon, "Text", {0.5f, 0.5f}, {0, 6}, {1000, 110}), title, 60, Color::White());
  return frame;
}

// A button node with a transparent hit area of `size` (the drawn parts are its children).
eng::Button& HitButton(eng::Node& n, eng::Graphic* tint) {
  ui::AddImage(n, nullptr, Color::Clear());
  auto& b = n.AddComponent<eng::Button>();
  // The press tint goes to a drawn child, as it would not show on the node's own clear image.
  b.targetGraphic = tint;
  return b;
}

// A lever standing up from a slot in its plate; its foot is the pivot the
// flip turns about, so pulled it hangs down through the slot.
eng::Node& Lever(eng::Node& frame, Vec2 foot) {
  eng::Node& lever = ui::Rect(frame, "Lever", {0.5f, 0.5f}, foot, {200, 290});
  // 0.05 of 290 puts the pivot 14.5 above the rectangle's bottom edge, which leaves the centre
  // 130.5 above the foot.
  SetPivot(lever, {0.5f, 0.05f});
  // Children sit about the rect centre, 130 above the foot: the stick stands on the foot.
  auto& stick = Picture(lever, "Stick", {0, 0}, {80, 266}, art::LeverStick());
  HitButton(lever, &stick);
  // Made after the lever, so the plate draws over its foot. Plate and caption are children of the
  // frame and stay put when the lever turns.
  Picture(frame, "LeverBase", foot, {240, 110}, art::LeverBase());
  ui::AddText(ui::Rect(frame, "Pull", {0.5f, 0.5f}, foot + Vec2(230, 150), {260, 80}), "PULL!", 58, kBorder);
  return lever;
}

// The hand comes in from the lower right, rests near the target from 0.5 to 0.9 s, dips to 0.84 of
// its size at 0.65 s as a press, and goes back. For the lever knob at 300, 155 it moves from 370,
// -15 to 308, 131. First and last keys are equal, so the loop has no jump.
eng::AnimClip HintClip(const char* name, Vec2 target) {
  eng::AnimClip clip{.name = name, .length = 1.3f, .loop = true};
  const Vec3 far(target.x + 70, target.y - 170, 0), near(target.x + 8, target.y - 24, 0);
  clip.tracks.push_back(eng::ClipTrack::Position("Hand", {{0.0f, far}, {0.5f, near}, {0.9f, near}, {1.3f, far}}));
  clip.tracks.push_back(eng::ClipTrack::Scale(
      "Hand", {{0.0f, Vec3(1)}, {0.55f, Vec3(1)}, {0.65f, {0.84f, 0.84f, 1}}, {0.8f, Vec3(1)}, {1.3f, Vec3(1)}}));
  return clip;
}

// --- the five panels ---

constexpr Vec2 kLeverFoot{300, -60};

// The lever beside the machine, wired to the puzzle it solves.
void AddLever(eng::Node& frame, LeverPuzzle& game) {
  eng::Node& lever = Lever(frame, kLeverFoot);
  lever.GetComponent<eng::Button>()->onClick.AddListener([&game] { game.Play(); });
  game.lever = &lever;
}

void BuildRecycleBin(eng::Node& root, MngUI& ui) {
  eng::Node& panel = ui::Fill(root, "RecycleBin");
  panel.SetActive(false);
  eng::Node& frame = PanelShell(panel, "PULL THE LEVER");
  auto& game = panel.AddComponent<RecycleBin>();

  eng::Node& bin = ui::Rect(frame, "Bin", {0.5f, 0.5f}, {-280, -70}, {320, 420});
  // The rubbish waits inside the bin (behind its front) until the bin runs.
  for (int i = 0; i < 3; ++i)
    Picture(bin, "Rubbish" + std::to_string(i), {-45.0f + i * 45, -20}, {80, 80}, art::Rubbish(i));
  Picture(bin, "Body", {0, -40}, {256, 300}, art::BinBody());
  // Hinged at its left end: the pivot sits there, the rect where it was.
  eng::Image& lid = Picture(bin, "Lid", {-138, 114}, {300, 80}, art::BinLid());
  SetPivot(lid.node(), {0.04f, 0.3f});
  auto& anim = bin.AddComponent<eng::Animator>();
  anim.AddState({.name = "Idle"});
  anim.AddState({.name = "Run",
                 .pose =
                     [](const eng::PoseInput& in, eng::Pose& out) {
                       const float t = std::min(1.0f, in.normalized);
                       out.Rotate("Lid", {0, 0, 55.0f * std::sin(eng::kPi * t)});
                       out.Offset("Body", {std::sin(t * 50.0f) * 7.0f * (1.0f - t), 0, 0});
                       for (int i = 0; i < 3; ++i) {
                         const float d = std::clamp((t - 0.12f * i) / 0.45f, 0.0f, 1.0f);
                         out.Offset("Rubbish" + std::to_string(i), {0, 340.0f * (1.0f - d * d), 0});
                       }
                     },
                 .length = 1.2f,
                 .loop = false});
  game.anim = &anim;
  AddLever(frame, game);
  ui.recycleBin = &panel;
}

void BuildWashingMachine(eng::Node& root, MngUI& ui) {
  eng::Node& panel = ui::Fill(root, "WashingMachine");
  panel.SetActive(false);
  eng::Node& frame = PanelShell(panel, "PULL THE LEVER");
  auto& game = panel.AddComponent<WashingMachine>();

  eng::Node& washer = ui::Rect(frame, "Washer", {0.5f, 0.5f}, {-260, -40}, {380, 440});
  Picture(washer, "Drum", {0, -40}, {240, 240}, art::WasherDrum());
  Picture(washer, "Body", {0, 0}, {380, 440}, art::WasherBody());
  auto& spin = washer.AddComponent<eng::LegacyClip>();
  eng::AnimClip clip{.name = "Spin", .length = 0.8f, .loop = true};
  clip.tracks.push_back(eng::ClipTrack::Euler("Drum", {{0.0f, Vec3(0)}, {0.8f, {0, 0, -360}}}));
  clip.tracks.push_back(eng::ClipTrack::Position("Body", {{0.0f, Vec3(0)},
                                                          {0.1f, {5, 2, 0}},
                                                          {0.2f, {-5, 0, 0}},
                                                          {0.3f, {4, 2, 0}},
                                                          {0.4f, Vec3(0)},
                                                          {0.5f, {-4, 2, 0}},
                                                          {0.6f, {5, 0, 0}},
                                                          {0.7f, {-4, 2, 0}},
                                                          {0.8f, Vec3(0)}}));
  spin.AddClip(std::move(clip));
  game.anim = &spin;
  AddLever(frame, game);
  ui.washingMachine = &panel;
}

// Tube i: where its slider starts and where its target line is (tube space,
// the floor at -175).
struct Tube {
  float start, target;
  Color liquid;
};
// Two tubes start below their line and two above it, so the sliders do not all have to go the same
// way. The distances are 210, 140, 190 and 140, and every value lies above the floor.
constexpr std::array<Tube, 4> kTubes{
    {{-60, 150, pal::kRed}, {40, -100, pal::kLime}, {-110, 80, pal::kBlue}, {120, -20, pal::kMagenta}}};

void BuildExperiment(eng::Node& root, MngUI& ui) {
  eng::Node& panel = ui::Fill(root, "Experiment");
  panel.SetActive(false);
  eng::Node& frame = PanelShell(panel, "TAP EVERY TUBE");
  auto& game = panel.AddComponent<Experiment>();
  for (size_t i = 0; i < kTubes.size(); ++i) {
    const Tube& t = kTubes[i];
    eng::Node& tube =
        ui::Rect(frame, "Tube" + std::to_string(i), {0.5f, 0.5f}, {-450.0f + 300.0f * i, -60}, {220, 560});
    auto& glass = Picture(tube, "Glass", {0, 0}, {120, 520}, art::TubeGlass());
    eng::Node& liquid = ui::Rect(tube, "Liquid", {0.5f, 0.5f}, {0, -175}, {Experiment::kColumnWidth, 0});
    // With the pivot on the bottom edge, the liquid stays on the floor at -175 and a growing
    // height raises only its top. To reach a slider at -60 the column has to be 115 high.
    SetPivot(liquid, {0.5f, 0.0f});
    ui::AddImage(liquid, nullptr, t.liquid).raycastTarget = false;
    eng::Node& line = ui::Rect(tube, "Target", {0.5f, 0.5f}, {0, t.target}, {170, 12});
    ui::AddImage(line, nullptr, {1.0f, 0.72f, 0.05f, 1}).raycastTarget = false;
    Picture(line, "Arrow", {-98, 0}, {28, 28}, art::PointerIcon()).node().SetLocalEulerAngles({0, 0, 90});
    eng::Node& slider = ui::Rect(tube, "Slider", {0.5f, 0.5f}, {0, t.start}, {150, 40});
    ui::AddImage(slider, art::ButtonSprite(150, 40, pal::kWhite)).raycastTarget = false;
    eng::Node& tick = ui::Rect(tube, "Tick", {0.5f, 0.5f}, {0, 330}, {110, 110}, false);
    ui::AddImage(tick, art::CheckIcon()).raycastTarget = false;
    // The index is captured by value because it changes with the loop, while the puzzle is
    // captured by reference.
    HitButton(tube, &glass).onClick.AddListener([&game, i] { game.TapDown(static_cast<int>(i)); });
    // The lists are filled in step: entry i of each belongs to tube i, the number TapDown
    // receives. Leaving out one push would shift the later tubes.
    game.control.push_back(&slider);
    game.color.push_back(liquid.GetComponent<eng::RectTransform>());
    game.lineTrue.push_back(&line);
    game.ticks.push_back(&tick);
    game.buttons.push_back(&tube);
  }
  ui.experiment = &panel;
}

// The glow of a key: a bright halo just outside the key that pulses (it
// swells and brightens), so the key itself keeps its colour and reads as the
// one to press, not as pressed or disabled. The blink also shows the ring,
// which a correct tap hides, so a key that blinks a second time glows again.
const Color kGlow{1.0f, 0.9f, 0.2f, 1};
constexpr float kGlowMargin = 22.0f;  // how far the ring reaches out of the key, reference pixels

eng::LegacyClip& Blink(eng::Node& key) {
  auto& clip = key.AddComponent<eng::LegacyClip>();
  eng::AnimClip blink{.name = "Blink", .length = 0.7f, .loop = true};
  blink.tracks.push_back(
      eng::ClipTrack::Float("White", {{0.0f, 0.55f}, {0.35f, 1.0f}, {0.7f, 0.55f}}, [](eng::Node& white, float a) {
        white.SetActive(true);
        if (auto* img = white.GetComponent<eng::Image>()) img->color.a = a;
      }));
  blink.tracks.push_back(
      eng::ClipTrack::Scale("White", {{0.0f, Vec3(1)}, {0.35f, {1.06f, 1.06f, 1}}, {0.7f, Vec3(1)}}));
  clip.AddClip(std::move(blink));
  return clip;
}

template <class Puzzle>
void AddKey(Puzzle& game, eng::Node& key, Vec2 size, int index) {
  auto& face = *key.GetComponent<eng::Image>();
  const Vec2 ring = size + Vec2(2.0f * kGlowMargin);
  eng::Node& white = ui::Rect(key, "White", {0.5f, 0.5f}, {0, 0}, ring, false);
  // Painted at half size: the glow starts at the key's edge and fades outwards.
  ui::AddImage(white, art::GlowFrame(static_cast<int>(ring.x / 2), static_cast<int>(ring.y / 2), kGlowMargin / 2, 32),
               kGlow)
      .raycastTarget = false;
  eng::LegacyClip& blink = Blink(key);
  blink.playAutomatically = index == game.indexTap;
  auto& b = key.AddComponent<eng::Button>();
  b.targetGraphic = &face;
  b.onClick.AddListener([&game, index] { game.Play(index); });
  game.flickers.push_back(&blink);
  game.whites.push_back(&white);
  game.buttons.push_back(&key);
}

void BuildMusic(eng::Node& root, MngUI& ui) {
  eng::Node& panel = ui::Fill(root, "Music");
  panel.SetActive(false);
  eng::Node& frame = PanelShell(panel, "TAP THE GLOWING KEY");
  auto& game = panel.AddComponent<Music>();
  Picture(frame, "Box", {0, -70}, {1260, 600},
          art::PanelSprite(630, 300, 30, pal::kBrown, art::Shade(pal::kBrown, 0.6f), 6));
  const Color colours[Music::kKeys] = {pal::kRed, pal::kOrange, pal::kYellow, pal::kGreen, pal::kBlue};
  const Vec2 size{200, 440};
  for (int i = 0; i < Music::kKeys; ++i) {
    // Keys 200 wide at steps of 230 leave gaps of 30; five of them run from -460 to 460, centred
    // on the box.
    eng::Node& key = ui::Rect(frame, "Key" + std::to_string(i), {0.5f, 0.5f}, {-460.0f + 230.0f * i, -70}, size);
    ui::AddImage(key, art::ButtonSprite(100, 220, colours[i]));
    ui::AddText(ui::Rect(key, "Note", {0.5f, 0.5f}, {0, -110}, {180, 140}), "\xE2\x99\xAA", 110, Color::White());
    AddKey(game, key, size, i);
  }
  ui.music = &panel;
}

void BuildClickNumber(eng::Node& root, MngUI& ui) {
  eng::Node& panel = ui::Fill(root, "ClickNumber");
  panel.SetActive(false);
  eng::Node& frame = PanelShell(panel, "TAP THE GLOWING NUMBER");
  auto& game = panel.AddComponent<ClickNumber>();
  Picture(frame, "Pad", {0, -40}, {720, 720}, art::PanelSprite(360, 360, 30, {0.22f, 0.26f, 0.42f, 1}, kBorder, 5));
  const Vec2 size{200, 200};
  for (int i = 0; i < ClickNumber::kKeys; ++i) {
    // The remainder gives the column and the whole-number division the row, counted from the top.
    // Index 5 is column 2, row 1, at 215, -40; it shows the digit 6 but sends 5 to Play.
    const Vec2 pos{-215.0f + 215.0f * (i % 3), 175.0f - 215.0f * (i / 3)};
    eng::Node& key = ui::Rect(frame, "Number" + std::to_string(i), {0.5f, 0.5f}, pos, size);
    ui::AddImage(key, art::ButtonSprite(100, 100, pal::kCyan));
    ui::AddText(ui::Rect(key, "Digit", {0.5f, 0.5f}, {0, 6}, size), std::to_string(i + 1), 110, Color::White());
    AddKey(game, key, size, i);
  }
  ui.clickNumber = &panel;
}

// --- the hint and the overlay ---

void BuildHint(eng::Node& root, MngUI& ui) {
  eng::Node& hint = ui::Rect(root, "MiniGameHint", {0.5f, 0.5f}, {0, 0}, kFrame, false);
  // The same frame size and fitting as the panels, so hint targets can be written in the panels'
  // own frame coordinates.
  hint.AddComponent<ScreenFit>();
  eng::Node& hand = ui::Rect(hint, "Hand", {0.5f, 0.5f}, {0, 0}, {128, 160});
  SetPivot(hand, {0.41f, 0.98f});  // the fingertip
  ui::AddImage(hand, art::HandPointer()).raycastTarget = false;
  auto& clips = hint.AddComponent<eng::LegacyClip>();
  const Vec2 lever = kLeverFoot + Vec2(0, 215);  // the knob
  clips.AddClip(HintClip("RecycleBin", lever));
  clips.AddClip(HintClip("WashingMachine", lever));
  // These points repeat the layout above and must move with it: tube 0 at -450, -60, the second
  // music key at x -230, and the middle number key, digit 5, at 0, -40. The two lever panels share
  // one foot and so one target.
  clips.AddClip(HintClip("Experiment", {-450, -60}));
  clips.AddClip(HintClip("Music", {-230, -40}));
  clips.AddClip(HintClip("ClickNumber", {0, -40}));
  ui.tutorialMiniGame = &hint;
}

void BuildCompleteOverlay(eng::Node& root, MngUI& ui) {
  // No raycast target anywhere: taps still reach the panel below, as they may.
  eng::Node& overlay = ui::Fill(root, "CompleteMini");
  overlay.SetActive(false);
  auto& done = overlay.AddComponent<CompleteMiniGame>();
  eng::Node& frame = ui::Rect(overlay, "Frame", {0.5f, 0.5f}, {0, 0}, kFrame);
  frame.AddComponent<ScreenFit>();
  Picture(frame, "Burst", {0, 30}, {900, 900}, art::Burst());
  for (int i = 0; i < 3; ++i)
    Picture(frame, "Star" + std::to_string(i), {-340.0f + 340.0f * i, i == 1 ? 250.0f : 190.0f}, {150, 150},
            art::StarIcon());
  eng::Node& banner = ui::Rect(frame, "Banner", {0.5f, 0.5f}, {0, 0}, {940, 210});
  ui::AddImage(banner, art::ButtonSprite(470, 105, pal::kGreen)).raycastTarget = false;
  ui::AddText(ui::Rect(banner, "Text", {0.5f, 0.5f}, {0, 8}, {940, 200}), "COMPLETE!", 112, Color::White());
  Picture(frame, "Check", {0, -200}, {170, 170}, art::CheckIcon());

  auto& anim = overlay.AddComponent<eng::LegacyClip>();
  // The keys below run to 2.0 s; a shorter show time would cut the turning of the burst and stars
  // short.
  eng::AnimClip clip{.name = "Complete", .length = CompleteMiniGame::kShowTime, .loop = false};
  clip.tracks.push_back(eng::ClipTrack::Scale(
      "Frame/Banner", {{0.0f, {0.1f, 0.1f, 1}}, {0.22f, {1.15f, 1.15f, 1}}, {0.36f, Vec3(1)}, {2.0f, Vec3(1)}}));
  clip.tracks.push_back(eng::ClipTrack::Scale("Frame/Burst", {{0.0f, {0.2f, 0.2f, 1}}, {0.3f, Vec3(1)}}));
  clip.tracks.push_back(eng::ClipTrack::Euler("Frame/Burst", {{0.0f, Vec3(0)}, {2.0f, {0, 0, 90}}}));
  clip.tracks.push_back(eng::ClipTrack::Scale(
      "Frame/Check", {{0.0f, {0, 0, 1}}, {0.3f, {0, 0, 1}}, {0.5f, {1.25f, 1.25f, 1}}, {0.62f, Vec3(1)}}));
  for (int i = 0; i < 3; ++i) {
    // The stars pop one after another, at 0.15, 0.25 and 0.35 s. The two zero keys keep a star
    // invisible until its turn; it then overshoots to 1.3 after 0.2 s and settles 0.12 s later,
    // the last one at 0.67 s.
    const float t0 = 0.15f + 0.1f * i;
    clip.tracks.push_back(eng::ClipTrack::Scale(
        "Frame/Star" + std::to_string(i),
        {{0.0f, {0, 0, 1}}, {t0, {0, 0, 1}}, {t0 + 0.2f, {1.3f, 1.3f, 1}}, {t0 + 0.32f, Vec3(1)}}));
    // The middle star turns against the outer two.
    clip.tracks.push_back(eng::ClipTrack::Euler("Frame/Star" + std::to_string(i),
                                                {{0.0f, Vec3(0)}, {2.0f, {0, 0, i == 1 ? 40.0f : -40.0f}}}));
  }
  anim.AddClip(std::move(clip));
  done.anim = &anim;
  ui.completeMini = &overlay;
}

}  // namespace

void BuildMiniGames(eng::Scene& scene, MngUI& ui) {
  // Only the stations open puzzles; other matches spare the nodes and the pictures.
  if (MatchContext::Of(scene).Settings().objective != Objective::FindItems) return;
  eng::Node& root = scene.CreateNode("MiniGames");
  root.layer = layer::kUI;
  root.AddComponent<eng::Canvas>().sortOrder = kMiniGamesSortOrder;
  BuildRecycleBin(root, ui);
  BuildWashingMachine(root, ui);
  BuildExperiment(root, ui);
  BuildMusic(root, ui);
  BuildClickNumber(root, ui);
  // Later siblings draw above: the hint over the panels, the overlay over both.
  BuildHint(root, ui);
  BuildCompleteOverlay(root, ui);
}

}  // namespace content
