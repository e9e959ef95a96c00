// How the characters are dressed for a match: the player from the saved shop
// choices, the rivals by their draws; and what a name tag shows.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "content/art/Models.h"
#include "content/templates/GameArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/characters/Nickname.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerRenderer.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MatchState.h"
#include "game/stage/MngPool.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::MatchFixture;

namespace {

// Hat and weapon templates that say which they are: a named node with a mesh.
void FillWardrobe(DataShop& shop, int hats, int weapons, int weaponPictures) {
  auto item = [](const std::string& name) {
    return [name](eng::Node& n) {
      n.SetName(name);
      n.CreateChild("Mesh").AddComponent<eng::MeshRenderer>();
    };
  };
  for (int i = 0; i < hats; ++i) shop.hatPrefab.push_back(item("Hat" + std::to_string(i)));
  for (int i = 0; i < weapons; ++i) shop.weaponPrefab.push_back(item("Weapon" + std::to_string(i)));
  for (int i = 0; i < weaponPictures; ++i) shop.weaponSp.push_back(std::make_shared<eng::Texture>(2, 2));
}

// The names of what hangs under a node ("" for nothing).
std::string Worn(const eng::Node* bone) {
  std::string s;
  for (size_t i = 0; bone && i < bone->ChildCount(); ++i)
    if (bone->Child(i)->Name().rfind("Hat", 0) == 0 || bone->Child(i)->Name().rfind("Weapon", 0) == 0)
      s += (s.empty() ? "" : ",") + bone->Child(i)->Name();
  return s;
}

}  // namespace

// A missing hat choice (-1) is no hat, 0 the first; skin 0 keeps the model's
// own texture and the HUD's icon; the weapon is held in the fight only, with
// "sword" for any choice but weapon 0.
TEST(PlayerLooks, WearsTheSavedChoices) {
  const struct {
    int mode;
    std::optional<int> hat, skin, weapon;  // unset: never saved
    std::string hatWorn, weaponHeld;
    bool sword, newSkin;
  } cases[] = {
      {0, {}, {}, {}, "", "", false, false},         {0, 0, 0, 3, "Hat0", "", false, false},
      {2, 14, 7, {}, "Hat14", "", false, true},      {1, {}, {}, {}, "", "Weapon0", false, false},
      {1, 4, 0, 0, "Hat4", "Weapon0", false, false}, {1, -1, 5, 9, "", "Weapon9", true, true},
  };
  for (const auto& c : cases) {
    const std::string what = "mode " + std::to_string(c.mode) + ", hat " + std::to_string(c.hat.value_or(-99)) +
                             ", skin " + std::to_string(c.skin.value_or(-99)) + ", weapon " +
                             std::to_string(c.weapon.value_or(-99));
    Harness h;
    MatchFixture f(h, c.mode, 12, true);
    FillWardrobe(f.shop, 15, 10, 10);
    Player& p = *f.player;
    p.renderers = content::gameart::BuildPlayerModel(p.node());
    ASSERT_NE(p.renderers, nullptr);
    if (c.hat) prefs::Use(prefs::kHat, -1).Set(*c.hat);
    if (c.skin) prefs::Use(prefs::kSkin, 0).Set(*c.skin);
    if (c.weapon) prefs::Use(prefs::kWeapon, 0).Set(*c.weapon);
    const eng::TexturePtr modelSkin = p.renderers->renderer.at(0)->material().mainTexture;
    const eng::TexturePtr defaultIcon = f.hud->iconMember[0]->sprite;
    ASSERT_TRUE(f.logic->Init()) << eng::Log::LastError();
    f.state->BeginCountdown(0);  // the set-up is done: the HUD shows its line-up

    eng::Node* hatBone = p.node().Find(looks::HatPath("HumanRenderer"));
    eng::Node* hand = p.node().Find(looks::WeaponPath("HumanRenderer"));
    ASSERT_TRUE(hatBone && hand) << "the player's model lacks its bones";
    EXPECT_EQ(Worn(hatBone), c.hatWorn) << what;
    EXPECT_EQ(p.hat != nullptr, !c.hatWorn.empty()) << what;
    EXPECT_EQ(Worn(hand), c.weaponHeld) << what;
    EXPECT_EQ(p.weapon != nullptr, !c.weaponHeld.empty()) << what;
    EXPECT_EQ(p.anim->GetBool("sword"), c.sword) << what;
    for (eng::MeshRenderer* body : p.renderers->renderer)
      EXPECT_EQ(body->material().mainTexture, c.newSkin ? f.shop.skinTexture[static_cast<size_t>(*c.skin)] : modelSkin)
          << what;
    const eng::TexturePtr icon = f.hud->iconMember[0]->sprite;
    if (c.newSkin && c.mode != 1)
      EXPECT_EQ(icon, f.shop.skinIcon[static_cast<size_t>(*c.skin)]) << what;
    else
      EXPECT_EQ(icon, defaultIcon) << what << ": the HUD's own icon must stay";
    // What it wears is part of the character for the layer-based queries.
    for (eng::Node* worn : {p.hat, p.weapon ? &p.weapon->node() : nullptr}) {
      std::vector<eng::MeshRenderer*> parts;
      if (worn) worn->GetComponentsInChildren(parts, true);
      for (eng::MeshRenderer* r : parts) EXPECT_EQ(r->node().layer, p.node().layer) << what;
    }
  }
}

// Choices no table holds (a damaged or foreign store) dress nothing and say so.
TEST(PlayerLooks, AChoiceOutsideTheTableIsLoggedAndNotWorn) {
  Harness h;
  MatchFixture f(h, 1, 12, true);
  FillWardrobe(f.shop, 15, 10, 10);
  Player& p = *f.player;
  p.renderers = content::gameart::BuildPlayerModel(p.node());
  prefs::Use(prefs::kHat, -1).Set(15);
  prefs::Use(prefs::kWeapon, 0).Set(-3);
  prefs::Use(prefs::kSkin, 0).Set(12);
  ASSERT_TRUE(f.logic->Init());
  EXPECT_EQ(p.hat, nullptr);
  EXPECT_EQ(p.weapon, nullptr);
  EXPECT_NE(eng::Log::LastError().find("skin 12"), std::string::npos) << eng::Log::LastError();
}

// With H hats a rival goes bare-headed one time in H + 1 and every hat comes
// up; the weapon is drawn over the pictures, so with fewer pictures than
// models the last models are never held, and "sword" marks all but weapon 0.
TEST(RivalLooks, HatsAndWeaponsFollowTheirDraws) {
  Harness h;
  eng::Scene& s = h.Scene();
  testing_support::BareMatch(s, MatchMode::Fight);
  DataShop shop;
  shop.skinTexture.push_back(std::make_shared<eng::Texture>(2, 2));
  FillWardrobe(shop, 15, 10, 6);
  std::map<std::string, int> hats, weapons;
  int swordsWithWeapon0 = 0, bareHandsWithSword = 0;
  constexpr int kDraws = 1600;
  for (int i = 0; i < kDraws; ++i) {
    eng::Node& rival = s.CreateNode("Rival");
    rival.layer = 9;
    art::CharacterModel m = art::BuildCharacterModel(rival, "Renderer");
    eng::Animator& anim = rival.AddComponent<eng::Animator>();
    const Outfit o = looks::DressRival(rival, m.body, &anim, shop, 0, true);
    const std::string hat = Worn(m.hatBone), weapon = Worn(m.weaponHand);
    ++hats[hat];
    ++weapons[weapon];
    if (weapon == "Weapon0" && anim.GetBool("sword")) ++swordsWithWeapon0;
    if (weapon != "Weapon0" && !anim.GetBool("sword")) ++bareHandsWithSword;
    EXPECT_EQ(o.hat != nullptr, !hat.empty());
    if (o.hat) {
      EXPECT_EQ(o.hat->Child(0)->layer, 9) << "a hat outside its rival's layer";
    }
    rival.Destroy();
    if (i % 100 == 0) h.Step();
  }
  const int expected = kDraws / 16;  // 1 in 16 for each hat and for none
  ASSERT_EQ(hats.size(), 16u) << "some hat, or going bare-headed, never came up";
  for (const auto& [hat, n] : hats) EXPECT_NEAR(n, expected, expected * 0.4) << (hat.empty() ? "bare" : hat);
  EXPECT_EQ(weapons.size(), 6u) << "weapons beyond the pictures were drawn";
  EXPECT_EQ(weapons.count("Weapon6"), 0u);
  EXPECT_EQ(swordsWithWeapon0, 0);
  EXPECT_EQ(bareHandsWithSword, 0);

  // Outside the fight nobody holds a weapon.
  testing_support::BareMatch(s, MatchMode::Eggs);
  eng::Node& rival = s.CreateNode("Rival");
  art::CharacterModel m = art::BuildCharacterModel(rival, "Renderer");
  looks::DressRival(rival, m.body, nullptr, shop, 0, MatchContext::Of(s).Settings().weapons);
  EXPECT_EQ(Worn(m.weaponHand), "");
}

// More weapon pictures than models: a drawn picture without a model leaves
// the hand empty with a log line, never reading past the models.
TEST(RivalLooks, APictureWithoutAModelLeavesTheHandEmpty) {
  Harness h;
  eng::Scene& s = h.Scene();
  DataShop shop;
  shop.skinTexture.push_back(std::make_shared<eng::Texture>(2, 2));
  FillWardrobe(shop, 0, 1, 3);
  int empty = 0;
  for (int i = 0; i < 60; ++i) {
    eng::Node& rival = s.CreateNode("Rival");
    art::CharacterModel m = art::BuildCharacterModel(rival, "Renderer");
    const Outfit o = looks::DressRival(rival, m.body, nullptr, shop, 0, true);
    EXPECT_EQ(Worn(m.hatBone), "") << "a hat from an empty table";
    if (!o.weapon) ++empty;
    EXPECT_EQ(Worn(m.weaponHand), o.weapon ? "Weapon0" : "");
  }
  EXPECT_GT(empty, 20);
  EXPECT_NE(eng::Log::LastError().find("no model"), std::string::npos) << eng::Log::LastError();
}

// In a match every rival shows its drawn skin on each body part and wears
// what it drew under the bones of its own model, in its own layer.
TEST(RivalLooks, TheDirectorsRivalsWearTheirSkinsHatsAndWeapons) {
  Harness h;
  MatchFixture f(h, 1, 12);
  FillWardrobe(f.shop, 15, 10, 10);
  const eng::Template plain = f.pool->human;
  f.pool->human = [plain](eng::Node& n) {
    plain(n);
    n.layer = 9;
    Human& r = *n.GetComponent<Human>();
    art::CharacterModel m = art::BuildCharacterModel(n, "Renderer");
    r.skineds = m.body;
    r.anim = &n.AddComponent<eng::Animator>();
  };
  ASSERT_TRUE(f.logic->Init()) << eng::Log::LastError();
  ASSERT_EQ(f.pool->humans.size(), 9u);
  for (Human* r : f.pool->humans) {
    const eng::Texture* skin = testing_support::SkinOf(*r);
    for (eng::MeshRenderer* body : r->skineds) EXPECT_EQ(body->material().mainTexture.get(), skin);
    eng::Node* hatBone = r->node().Find(looks::HatPath("Renderer"));
    eng::Node* hand = r->node().Find(looks::WeaponPath("Renderer"));
    ASSERT_TRUE(hatBone && hand);
    EXPECT_EQ(r->hat != nullptr, !Worn(hatBone).empty());
    if (r->hat) {
      EXPECT_EQ(r->hat->Parent(), hatBone);
    }
    EXPECT_NE(Worn(hand), "") << "a fighting rival with an empty hand";
    EXPECT_EQ(r->anim->GetBool("sword"), Worn(hand) != "Weapon0");
  }
}

// What a tag shows for odd names: markup as typed, control characters as
// spaces, a name too wide cut at a whole letter with an ellipsis.
TEST(NameTag, ShowsNamesLiterallyOnOneLineAndCutToFit) {
  Harness h;
  eng::Node& n = h.Scene().CreateNode("Tag");
  auto& text = n.AddComponent<eng::TextMesh3D>();
  text.characterSize = 0.4f;
  Nickname& tag = n.AddComponent<Nickname>();
  tag.text = &text;
  auto& shadow = n.CreateChild("Shadow").AddComponent<eng::TextMesh3D>();
  tag.shadow = &shadow;
  const float limit = tag.maxWidthEms * text.characterSize;
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string longAscii = "Supercalifragilisticexpialidocious";
  std::string longUmlauts;
  for (int i = 0; i < 30; ++i) longUmlauts += "\xC3\x84\xC3\xB6";  // "Äö"
  const struct {
    std::string name, shown;  // shown empty: cut (checked below)
  } cases[] = {
      {"Zibble", "Zibble"},
      {"", ""},
      {"<b>Bo</b>", "<b>Bo</b>"},
      {"Tab\tor\nCR\r", "Tab or CR "},
      {"Dax Brave", "Dax Brave"},
      {"Player0000", "Player0000"},  // the generated name, widest digits
      {"WWWWWWWWWW", ""},
      {"\xFF"
       "A",
       "\xEF\xBF\xBD"
       "A"},  // a stray byte shows as the replacement mark
      {longAscii, ""},
      {longUmlauts, ""},
      {"Ab" + std::string(40, ' ') + "Cd", ""},
  };
  for (const auto& c : cases) {
    tag.AddText(c.name);
    const std::string& shown = text.text;
    EXPECT_EQ(shadow.text, shown) << "the shadow shows another name";
    EXPECT_LE(text.PreferredWidth(), limit + 1e-4f) << c.name;
    if (!c.shown.empty() || c.name.empty()) {
      EXPECT_EQ(shown, c.shown);
      continue;
    }
    ASSERT_GT(shown.size(), ellipsis.size()) << c.name;
    ASSERT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << c.name;
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    EXPECT_EQ(c.name.rfind(kept, 0), 0u) << "not a beginning of the name: " << shown;
    for (uint32_t cp : eng::DecodeUtf8(kept)) EXPECT_NE(cp, 0xFFFDu) << "a letter was cut in half: " << shown;
    EXPECT_NE(kept.back(), ' ') << "the ellipsis after a gap: " << shown;
    // Cut no shorter than needed: one more letter would not fit.
    const size_t more = kept.size() + (static_cast<unsigned char>(c.name[kept.size()]) >= 0x80 ? 2 : 1);
    text.text = c.name.substr(0, more) + ellipsis;
    if (c.name[kept.size()] != ' ') {
      EXPECT_GT(text.PreferredWidth(), limit) << "cut shorter than needed: " << shown;
    }
  }
}
