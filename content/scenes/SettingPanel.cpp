#include "content/scenes/SettingPanel.h"

#include <string>

#include "content/art/SettingArt.h"
#include "content/art/Textures.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/base/Palette.h"
#include "game/home/Profile.h"
#include "game/hud/PauseKeys.h"
#include "game/hud/PressEffect.h"
#include "game/match/Tags.h"
#include "game/shell/Setting.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

using ui::kBlueFace;
using ui::kFrame;
using ui::kGold;
using ui::kGreenFace;
using ui::kGreyText;
const Color kOffFace{0.36f, 0.38f, 0.46f, 1};
const Color kInk{0.12f, 0.1f, 0.22f, 1};

// The box is drawn for 16:9 and shrinks on wider screens when it first shows.
constexpr float kToggleY = 40.0f;
constexpr Vec2 kToggleSize{420, 200};

using ui::Picture;

using ui::Label;

// A pressable node: it dips and darkens while held and pops when released.
template <class F>
eng::Button& Pressable(eng::Node& n, F&& onClick) {
  auto& button = n.AddComponent<eng::Button>();
  button.pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  auto& effect = n.AddComponent<PressEffect>();
  button.onClick.AddListener([&effect, f = std::forward<F>(onClick)] {
    effect.Play();
    f();
  });
  return button;
}

// One face of a toggle: on is bright, off is grey with its picture struck through.
eng::Node& ToggleFace(eng::Node& toggle, bool on, eng::TexturePtr icon) {
  eng::Node& face = ui::Fill(toggle, on ? "On" : "Off");
  const int w = static_cast<int>(kToggleSize.x), h = static_cast<int>(kToggleSize.y);
  ui::AddImage(face, art::ButtonSprite(w, h, on ? kGreenFace : kOffFace)).raycastTarget = false;
  Picture(face, "Icon", {-100, 4}, {140, 140}, std::move(icon));
  Label(face, "State", {70, 4}, {220, 100}, on ? "ON" : "OFF", 78, on ? Color::White() : kGreyText);
  return face;
}

// A toggle: one button with its two faces; the panel shows the one that matches the setting.
template <class F>
std::array<eng::Node*, 2> Toggle(eng::Node& box, const char* name, float x, const char* caption, eng::TexturePtr onIcon,
                                 eng::TexturePtr offIcon, F&& onClick) {
  Label(box, std::string(name) + "Caption", {x, kToggleY + 140}, {420, 60}, caption, 46, kGreyText);
  eng::Node& toggle = ui::Rect(box, name, {0.5f, 0.5f}, {x, kToggleY}, kToggleSize);
  // A clear backdrop takes the touches for the whole toggle, whichever face shows.
  ui::AddImage(toggle, nullptr, Color::Clear());
  Pressable(toggle, std::forward<F>(onClick));
  return {&ToggleFace(toggle, true, std::move(onIcon)), &ToggleFace(toggle, false, std::move(offIcon))};
}

template <class F>
eng::Node& BigButton(eng::Node& box, const char* name, Vec2 pos, Color face, const char* text, F&& onClick) {
  const Vec2 size{420, 140};
  eng::Node& b = ui::Rect(box, name, {0.5f, 0.5f}, pos, size);
  ui::AddImage(b, art::ButtonSprite(static_cast<int>(size.x), static_cast<int>(size.y), face));
  Pressable(b, std::forward<F>(onClick));
  Label(b, "Label", {0, 6}, {400, 110}, text, 60, Color::White());
  return b;
}

void BuildNickname(eng::Node& box, Setting& setting) {
  Label(box, "NicknameCaption", {0, -125}, {760, 60}, "NICKNAME", 46, kGreyText);
  eng::Node& field = ui::Rect(box, "Nickname", {0.5f, 0.5f}, {0, -225}, {880, 120});
  ui::AddImage(field, art::PanelSprite(880, 120, 30, {0.97f, 0.97f, 1, 1}, {0.55f, 0.6f, 0.9f, 1}, 5));
  auto& input = field.AddComponent<eng::InputField>();
  eng::Node& textNode = ui::Rect(field, "Text", {0.5f, 0.5f}, {0, 0}, {830, 110});
  eng::Text& text = ui::AddText(textNode, "", 56, kInk);
  text.SetPlainText("");  // a name is shown as typed, never as markup
  eng::Node& hintNode = ui::Rect(field, "Placeholder", {0.5f, 0.5f}, {0, 0}, {830, 110});
  eng::Text& hint = ui::AddText(hintNode, "Type your name", 50, {0.55f, 0.56f, 0.64f, 1});
  input.textComponent = &text;
  input.placeholder = &hint;
  input.characterLimit = Profile::kMaxNicknameLength;
  input.onEndEdit.AddListener([&setting](const std::string&) { setting.EndEditNickname(); });
  Label(box, "NicknameHint", {0, -322}, {880, 50},
        "Up to " + std::to_string(Profile::kMaxNicknameLength) + " letters: rivals see it above your head", 34,
        kGreyText);
  setting.nickname = &input;
}

// The colour palette's row along the bottom of the box: one wide button whose
// face names the palette in use and shows its podium colours.
constexpr float kPaletteRowHeight = 140.0f;
constexpr Vec2 kPaletteSize{600, 88};

eng::Node& PaletteFace(eng::Node& button, ColourPalette palette) {
  const bool standard = palette == ColourPalette::Standard;
  eng::Node& face = ui::Fill(button, standard ? "Standard" : "ColourBlindSafe");
  ui::AddImage(face, art::ButtonSprite(static_cast<int>(kPaletteSize.x), static_cast<int>(kPaletteSize.y), kBlueFace))
      .raycastTarget = false;
  for (int k = 0; k < 3; ++k)
    Picture(face, "Swatch" + std::to_string(k), {-250.0f + 40.0f * static_cast<float>(k), 4}, {34, 34},
            art::Disc(Color::White()))
        .color = ColoursOf(palette).podium[k];
  Label(face, "Label", {60, 4}, {420, 76}, standard ? "STANDARD" : "COLOUR-BLIND SAFE", 34, Color::White());
  return face;
}

void BuildPaletteRow(eng::Node& box, Setting& setting, float y) {
  Label(box, "PaletteCaption", {-340, y}, {300, 60}, "COLOURS", 46, kGreyText);
  eng::Node& button = ui::Rect(box, "Palette", {0.5f, 0.5f}, {140, y}, kPaletteSize);
  ui::AddImage(button, nullptr, Color::Clear());
  Pressable(button, [&setting] { setting.SwitchPalette(); });
  setting.palette = {&PaletteFace(button, ColourPalette::Standard),
                     &PaletteFace(button, ColourPalette::ColourBlindSafe)};
}

}  // namespace

Setting& BuildSettingPanel(eng::Node& parent, bool inMatch) {
  eng::Node& root = ui::Fill(parent, inMatch ? "PausePanel" : "SettingPanel");
  root.SetActive(false);
  auto& setting = root.AddComponent<Setting>();
  setting.inMatch = inMatch;
  // The dim swallows every touch, so nothing under the panel is pressed.
  ui::AddImage(ui::Fill(root, "Dim"), nullptr, {0.02f, 0.03f, 0.08f, 0.62f});
  const Vec2 size = inMatch ? Vec2{1040, 740 + kPaletteRowHeight} : Vec2{1040, 790 + kPaletteRowHeight};
  eng::Node& box = ui::Rect(root, "Popup", {0.5f, 0.5f}, {0, 0}, size);
  ui::AddImage(box,
               art::PanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), 48, kFrame, {1, 1, 1, 0.4f}, 7));
  setting.popup = &box;
  // The toggles sit at the same height in both boxes; the title keeps to the top edge.
  const float top = size.y * 0.5f;
  Label(box, "Title", {0, top - 92}, {800, 110}, inMatch ? "PAUSED" : "SETTINGS", 84, kGold);
  setting.music =
      Toggle(box, "Music", -230, "MUSIC", art::MusicIcon(true), art::MusicIcon(false), [&setting] { setting.Music(); });
  setting.sound =
      Toggle(box, "Sound", 230, "SOUND", art::SoundIcon(true), art::SoundIcon(false), [&setting] { setting.Sound(); });
  BuildPaletteRow(box, setting, -size.y * 0.5f + 70);
  if (inMatch) {
    BigButton(box, "Resume", {-230, -205}, kGreenFace, "RESUME", [&setting] { setting.Resume(); });
    BigButton(box, "Home", {230, -205}, kBlueFace, "HOME", [&setting] { setting.BackHome(); });
  } else {
    BuildNickname(box, setting);
    eng::Node& close = ui::Rect(box, "Close", {0.5f, 0.5f}, {size.x * 0.5f - 40, top - 40}, {120, 120});
    ui::AddImage(close, art::CloseIcon()).preserveAspect = true;
    Pressable(close, [&setting] { setting.Exit(); });
    // The consent dialog again: what the game may use can change at any time.
    eng::Node& privacy = ui::Rect(box, "Privacy", {0.5f, 0.5f}, {-size.x * 0.5f + 150, top - 60}, {220, 80});
    ui::AddImage(privacy, art::ButtonSprite(220, 80, kBlueFace));
    Pressable(privacy, [&setting] { setting.Privacy(); });
    Label(privacy, "Label", {0, 3}, {210, 70}, "PRIVACY", 38, Color::White());
  }
  return setting;
}

Setting& BuildPausePanel(eng::Scene& scene) {
  eng::Node& root = scene.CreateNode("Pause");
  root.layer = layer::kUI;
  // Above the HUD and the station puzzles.
  root.AddComponent<eng::Canvas>().sortOrder = 10;
  Setting& panel = BuildSettingPanel(root, true);
  root.AddComponent<PauseKeys>().pause = &panel;
  return panel;
}

}  // namespace content
