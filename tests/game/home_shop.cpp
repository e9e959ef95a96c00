// The shop of the home scene: its tabs and cells in every state, the price
// kinds and the win-reward ladder's rung rule, buying, unlocking for a video
// and equipping as the store sees them, the preview on its turning character,
// and the ways out (the close button, the back key, the spin button).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <random>
#include <thread>

#include "content/Scenes.h"
#include "content/art/ShopTable.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/EleShop.h"
#include "game/home/Home.h"
#include "game/home/HomeBack.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/home/Shop.h"
#include "game/match/Tags.h"
#include "game/services/HouseAds.h"
#include "game/services/MaxController.h"
#include "game/services/UMPManager.h"
#include "game/shell/Loading.h"
#include "game/shop/Purchases.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// The real home scene with a named player, the shop opened by its corner button.
struct ShopVisit {
  explicit ShopVisit(HarnessOptions options = {}) : h(options) {
    content::RegisterScenes(h.engine().scenes);
    content::ServiceSettings answered;  // the player answered the consent dialog at an earlier start
    answered.consent = UMPManager::Preset::Accept;
    content::BuildKeptManagers(h.engine().scenes.Persistent(), answered);
    Loading::Flow().begin = true;
  }
  void Load() {
    if (prefs::Nickname().Get().empty()) prefs::Nickname().Set("Ana");
    h.Load("Home");
    h.Step(2);
  }
  Shop& Open() {
    if (!MngHome::ins) Load();
    mng().home->Shop();
    h.Step(2);
    return shop();
  }
  MngHome& mng() { return *MngHome::ins; }
  Shop& shop() { return *mng().shop; }
  EleShop& cell(int type, int i) { return *shop().Cells(type).at(static_cast<size_t>(i)); }
  // Taps a cell in the tab on show.
  void Tap(int type, int i) {
    cell(type, i).Select(true);
    h.Step();
  }
  // Which action of the panel shows (the one that does; "" for none).
  std::string ShownAction() {
    Shop& s = shop();
    std::string out;
    auto add = [&](eng::Node* n, const char* name) {
      if (n && n->ActiveSelf()) out += out.empty() ? name : std::string("+") + name;
    };
    add(s.priceUnlockGold->node().Parent(), "gold");
    add(s.unlockAds, "video");
    add(s.spin, "wheel");
    add(s.winReward, "win reward");
    add(s.eqiup, "equip");
    add(s.eqiupped, "equipped");
    return out;
  }
  HouseAds& ads() { return *dynamic_cast<HouseAds*>(MaxController::ins->provider); }

  Harness h;
};

float Yaw(const eng::Node& n) {
  const float y = std::fmod(n.LocalEulerAngles().y + 720.0f, 360.0f);
  return y;
}

}  // namespace

// Every kind of cell as the tab shows it and the action its selection offers.
TEST(ShopCells, EachStateShowsItsLockTickBadgeAndAction) {
  struct Case {
    const char* what;
    int type, index;
    std::function<void()> store;
    bool lock, tick, hot;
    const char* action;
  };
  const Case cases[] = {
      {"a gold hat", prefs::kHat, 0, [] {}, true, false, false, "gold"},
      {"a bought hat", prefs::kHat, 0, [] { prefs::Buy(0, 0).Set(1); }, false, false, false, "equip"},
      {"an equipped hat", prefs::kHat, 0,
       [] {
         prefs::Buy(0, 0).Set(1);
         prefs::Use(0, -1).Set(0);
       },
       false, true, false, "equipped"},
      {"a video hat", prefs::kHat, 5, [] {}, true, false, false, "video"},
      {"a wheel hat", prefs::kHat, 3, [] {}, true, false, false, "wheel"},
      {"a wheel hat won", prefs::kHat, 3, [] { prefs::Buy(0, 3).Set(1); }, false, false, false, "equip"},
      {"the free skin, equipped at the first visit", prefs::kSkin, 0, [] {}, false, true, false, "equipped"},
      {"a hot wheel skin", prefs::kSkin, 1, [] {}, true, false, true, "wheel"},
      {"a hot gold skin", prefs::kSkin, 2, [] {}, true, false, true, "gold"},
      {"a hot gold skin bought", prefs::kSkin, 3, [] { prefs::Buy(1, 3).Set(1); }, false, false, true, "equip"},
      {"a gold skin without the badge", prefs::kSkin, 5, [] {}, true, false, false, "gold"},
      {"a ladder skin not reached (rung 5, ladder at 2)", prefs::kSkin, 21, [] {}, true, false, false, "win reward"},
      {"a ladder skin passed (rung 2, ladder at 3)", prefs::kSkin, 14, [] { prefs::WinRewardLv().Set(3); }, true, false,
       false, "video"},
      {"a ladder skin won", prefs::kSkin, 14, [] { prefs::Buy(1, 14).Set(1); }, false, false, false, "equip"},
      {"the free weapon, equipped", prefs::kWeapon, 0, [] {}, false, true, false, "equipped"},
      {"a video weapon", prefs::kWeapon, 5, [] {}, true, false, false, "video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopVisit v;
    c.store();
    Shop& shop = v.Open();
    if (c.type == prefs::kSkin) shop.Skin();
    if (c.type == prefs::kWeapon) shop.Weapon();
    v.h.Step();
    EleShop& cell = v.cell(c.type, c.index);
    EXPECT_TRUE(cell.node().ActiveInHierarchy());
    EXPECT_EQ(cell.objLock->ActiveSelf(), c.lock);
    EXPECT_EQ(cell.objCheck->ActiveSelf(), c.tick);
    EXPECT_EQ(cell.hot->ActiveSelf(), c.hot);
    EXPECT_EQ(cell.bg->color, c.lock ? EleShop::kLocked : eng::Color::White());
    v.Tap(c.type, c.index);
    EXPECT_EQ(cell.bg->sprite, shop.spSelectOn);
    EXPECT_EQ(v.ShownAction(), c.action);
    if (std::string(c.action) == "gold") {
      EXPECT_EQ(shop.priceUnlockGold->text, std::to_string(cell.Price().price));
    }
  }
}

// The tabs: the title, the tab art, one container shown, the grid's height in
// whole rows, and each tab's own selection.
TEST(ShopTabs, EachTabShowsItsOwnGridTitleAndSelection) {
  ShopVisit v;
  Shop& shop = v.Open();
  const DataShop& data = *shop.dataShop;
  struct Case {
    void (Shop::*open)();
    int type;
    const char* title;
    eng::RectTransform* content;
    int selected;  // what the tab selects by itself: the equipped item
  };
  const Case cases[] = {{&Shop::Skin, prefs::kSkin, "SKINS", shop.skinContent, 0},
                        {&Shop::Weapon, prefs::kWeapon, "WEAPONS", shop.weaponContent, 0},
                        {&Shop::Hat, prefs::kHat, "HATS", shop.hatContent, -1}};
  eng::Image* tabs[] = {shop.hatTab, shop.skinTab, shop.weaponTab};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    (shop.*c.open)();
    v.h.Step();
    EXPECT_EQ(shop.title->text, c.title);
    EXPECT_EQ(shop.ShownType(), c.type);
    EXPECT_EQ(shop.scroll->content, c.content);
    for (eng::RectTransform* other : {shop.hatContent, shop.skinContent, shop.weaponContent})
      EXPECT_EQ(other->node().ActiveSelf(), other == c.content);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(tabs[t]->sprite, t == c.type ? shop.spTabOn : shop.spTabOff);
    const int count = shop::Count(data, c.type);
    EXPECT_EQ(static_cast<int>(shop.Cells(c.type).size()), count);
    EXPECT_FLOAT_EQ(c.content->Size().y, Shop::ContentHeight(count));
    EXPECT_EQ(shop.indexSelect[static_cast<size_t>(c.type)], c.selected);
    const auto last = shop.Cells(c.type).back()->node().LocalPosition();
    EXPECT_FLOAT_EQ(last.x, -256.0f + 256.0f * static_cast<float>((count - 1) % 3));
    EXPECT_FLOAT_EQ(last.y, -136.0f - 256.0f * static_cast<float>((count - 1) / 3));
  }
  // No hat equipped: the hat tab has no selection and shows no action.
  EXPECT_EQ(v.ShownAction(), "");
}

// Whole rows: a last partial row is not cut off, a full last row adds no empty one.
TEST(ShopTabs, GridsAreSizedByWholeRows) {
  struct Case {
    int count;
    float height;
  };
  for (const Case& c : {Case{9, 776}, Case{10, 1032}, Case{12, 1032}, Case{13, 1288}, Case{15, 1288}, Case{40, 3592},
                        Case{1, 264}, Case{0, 8}}) {
    SCOPED_TRACE(c.count);
    EXPECT_FLOAT_EQ(Shop::ContentHeight(c.count), c.height);
    // The last cell's bottom edge (136 below its centre row's top, 118 under its centre) lies inside.
    if (c.count > 0) {
      EXPECT_LE(136.0f + 256.0f * static_cast<float>((c.count - 1) / 3) + 118.0f, c.height);
    }
  }
}

// The rules under the panel, on a small table of their own: the price kinds,
// the ladder's rung against "WinRewardLv", and the guards.
TEST(ShopRules, PriceKindsTheLadderRuleAndTheGuards) {
  Harness h;
  DataShop d;
  for (int i = 0; i < 4; ++i) {
    d.hatIcon.push_back(nullptr);
    d.hatPrefab.push_back([](eng::Node&) {});
  }
  d.hatPrice = {0, 300, 0, 3};
  d.hatPriceKind = {shop::kGold, shop::kGold, shop::kVideo, shop::kWinReward};
  using shop::Action;
  using shop::Result;
  EXPECT_EQ(shop::Count(d, prefs::kHat), 4);
  EXPECT_TRUE(shop::Owned(d, 0, 0)) << "a free item needs no key";
  EXPECT_EQ(shop::ActionFor(d, 0, 0), Action::Equip);
  EXPECT_EQ(shop::ActionFor(d, 0, 1), Action::Gold);
  EXPECT_EQ(shop::ActionFor(d, 0, 2), Action::Video);
  for (auto [lv, want] : {std::pair{-100, Action::WinReward}, std::pair{2, Action::WinReward},
                          std::pair{3, Action::WinReward}, std::pair{4, Action::Video}}) {
    SCOPED_TRACE(lv);
    if (lv != -100) prefs::WinRewardLv().Set(lv);  // -100: unset, the default rung 2
    EXPECT_EQ(shop::ActionFor(d, 0, 3), want);
  }
  EXPECT_EQ(shop::GrantForVideo(d, 0, 3), Result::Done) << "a passed rung is had for a video";

  // Buying: not enough, exactly enough, then never twice; nothing but gold items.
  prefs::Gold().Set(299);
  EXPECT_EQ(shop::BuyWithGold(d, 0, 1), Result::NotEnoughGold);
  EXPECT_EQ(prefs::Gold().Get(), 299);
  EXPECT_EQ(prefs::Buy(0, 1).Get(), 0);
  prefs::Gold().Set(300);
  EXPECT_EQ(shop::BuyWithGold(d, 0, 1), Result::Done);
  EXPECT_EQ(prefs::Gold().Get(), 0);
  EXPECT_EQ(prefs::Buy(0, 1).Get(), 1);
  EXPECT_EQ(prefs::Use(0, -1).Get(), -1) << "bought, not equipped";
  prefs::Gold().Set(1000);
  EXPECT_EQ(shop::BuyWithGold(d, 0, 1), Result::AlreadyOwned);
  EXPECT_EQ(shop::BuyWithGold(d, 0, 0), Result::AlreadyOwned) << "a free item is owned already";
  EXPECT_EQ(shop::BuyWithGold(d, 0, 2), Result::NotForSale);
  EXPECT_EQ(shop::BuyWithGold(d, 0, 9), Result::NoSuchItem);
  EXPECT_EQ(prefs::Gold().Get(), 1000);

  // A video's grant: once, with its diamond; not for a gold item.
  EXPECT_EQ(shop::GrantForVideo(d, 0, 2), Result::Done);
  EXPECT_EQ(shop::GrantForVideo(d, 0, 2), Result::AlreadyOwned);
  prefs::Gold().Set(0);
  EXPECT_EQ(shop::GrantForVideo(d, 0, 1), Result::AlreadyOwned);
  EXPECT_EQ(prefs::Diamond().Get(), 2);

  // Equip: only what is owned.
  prefs::Buy(0, 1).Set(0);
  EXPECT_EQ(shop::Equip(d, 0, 1), Result::NotOwned);
  EXPECT_EQ(shop::Equip(d, 0, 7), Result::NoSuchItem);
  EXPECT_EQ(prefs::Use(0, -1).Get(), -1);
  EXPECT_EQ(shop::Equip(d, 0, 2), Result::Done);
  EXPECT_EQ(prefs::Use(0, -1).Get(), 2);
}

// A stored index the table does not have reads as the type's default, with a
// log line, and the value stays in the store.
TEST(ShopRules, AnEquippedIndexOutsideTheTableFallsBackAndIsKept) {
  Harness h;
  const DataShop& d = art::ShopTable();
  struct Case {
    int type, stored, shown;
  };
  for (const Case& c : {Case{prefs::kHat, 15, -1}, Case{prefs::kHat, -5, -1}, Case{prefs::kSkin, 40, 0},
                        Case{prefs::kSkin, -2, 0}, Case{prefs::kWeapon, 1000, 0}, Case{prefs::kHat, 14, 14}}) {
    SCOPED_TRACE(std::to_string(c.type) + ":" + std::to_string(c.stored));
    prefs::Use(c.type, -1).Set(c.stored);
    EXPECT_EQ(shop::Equipped(d, c.type), c.shown);
    if (c.shown != c.stored) {
      EXPECT_NE(eng::Log::LastError().find("not in the shop"), std::string::npos);
    }
    EXPECT_EQ(prefs::Use(c.type, -1).Get(), c.stored);
  }
}

TEST(ShopPanel, OutOfRangeSavesAndAShorterOrLongerTableOpenWithoutOverflow) {
  ShopVisit v;
  v.Load();
  // 4 hats and 20 weapons: the preview's slots follow the table, not a fixed size.
  DataShop d = art::ShopTable();
  d.hatIcon.resize(4);
  const DataShop& full = art::ShopTable();
  while (d.weaponSp.size() < 20) {
    d.weaponSp.push_back(full.weaponSp[0]);
    d.weaponPrefab.push_back(full.weaponPrefab[0]);
    d.weaponPrice.push_back(50);
    d.weaponPriceKind.push_back(shop::kGold);
  }
  v.shop().dataShop = &d;
  prefs::Use(prefs::kHat, -1).Set(9);
  prefs::Use(prefs::kSkin, -1).Set(77);
  prefs::Buy(prefs::kWeapon, 18).Set(1);
  prefs::Use(prefs::kWeapon, -1).Set(18);
  Shop& shop = v.Open();
  EXPECT_EQ(shop.Cells(prefs::kHat).size(), 4u);
  EXPECT_EQ(shop.Cells(prefs::kWeapon).size(), 20u);
  EXPECT_EQ(prefs::Use(prefs::kHat, -1).Get(), 9) << "kept";
  EXPECT_EQ(prefs::Use(prefs::kSkin, -1).Get(), 77) << "kept";
  for (EleShop* c : shop.Cells(prefs::kHat)) EXPECT_FALSE(c->objCheck->ActiveSelf());
  shop.Weapon();
  v.h.Step();
  EXPECT_TRUE(v.cell(prefs::kWeapon, 18).objCheck->ActiveSelf());
  EXPECT_EQ(shop.indexSelect[prefs::kWeapon], 18);
  EXPECT_EQ(v.ShownAction(), "equipped");
  shop.Skin();
  v.h.Step();
  EXPECT_TRUE(v.cell(prefs::kSkin, 0).objCheck->ActiveSelf()) << "the default skin stands in";
  shop.Exit();
  v.h.Step();
}

// Buying hat 0 for 200 of 1000: the balance pulses and then reads 800, the
// cell unlocks, the equip button shows; equipping moves the tick.
TEST(ShopPanel, BuyThenEquipAHat) {
  ShopVisit v;
  prefs::Gold().Set(1000);
  Shop& shop = v.Open();
  EXPECT_EQ(shop.gold->text, "1000");
  v.Tap(prefs::kHat, 0);
  EXPECT_EQ(v.ShownAction(), "gold");
  EXPECT_EQ(shop.priceUnlockGold->text, "200");
  shop.UnlockGold();
  v.h.Step();
  EXPECT_EQ(prefs::Gold().Get(), 800);
  EXPECT_EQ(prefs::Buy(0, 0).Get(), 1);
  EXPECT_EQ(v.ShownAction(), "equip");
  EXPECT_FALSE(v.cell(0, 0).objLock->ActiveSelf());
  EXPECT_EQ(v.cell(0, 0).bg->color, eng::Color::White());
  EXPECT_GT(shop.gold->node().LocalScale().x, 1.0f) << "pulsing";
  v.h.StepSeconds(0.4f);
  EXPECT_EQ(shop.gold->text, "800");
  EXPECT_FLOAT_EQ(shop.gold->node().LocalScale().x, 1.0f);
  EXPECT_EQ(prefs::Use(0, -1).Get(), -1) << "not equipped by buying";

  shop.Eqiup();
  v.h.Step();
  EXPECT_EQ(prefs::Use(0, -1).Get(), 0);
  EXPECT_TRUE(v.cell(0, 0).objCheck->ActiveSelf());
  EXPECT_EQ(v.ShownAction(), "equipped");

  // A second hat: the tick moves to it.
  prefs::Buy(0, 1).Set(1);
  v.Tap(0, 1);
  shop.Eqiup();
  v.h.Step();
  EXPECT_EQ(prefs::Use(0, -1).Get(), 1);
  EXPECT_FALSE(v.cell(0, 0).objCheck->ActiveSelf());
  EXPECT_TRUE(v.cell(0, 1).objCheck->ActiveSelf());
}

TEST(ShopPanel, TooLittleGoldShowsTheMessageAndChangesNothing) {
  ShopVisit v;
  prefs::Gold().Set(199);
  Shop& shop = v.Open();
  v.Tap(prefs::kHat, 0);
  shop.UnlockGold();
  v.h.Step();
  Messenge& popup = *v.mng().messenge;
  EXPECT_TRUE(popup.Showing());
  EXPECT_EQ(popup.contentText->text, "Not enough gold");
  EXPECT_FALSE(popup.no->ActiveSelf()) << "one button";
  EXPECT_EQ(prefs::Gold().Get(), 199);
  EXPECT_EQ(prefs::Buy(0, 0).Get(), 0);
  EXPECT_EQ(shop.gold->text, "199");
  EXPECT_EQ(v.ShownAction(), "gold");
  // The back key closes the message first, then the shop.
  EXPECT_TRUE(v.mng().node().GetComponent<HomeBack>()->Back());
  EXPECT_FALSE(popup.Showing());
  EXPECT_TRUE(shop.node().ActiveSelf());
}

// The buttons follow the tab on show: a selection made in another tab is never
// bought or equipped from here.
TEST(ShopPanel, TheActionsActOnTheShownTabsSelectionOnly) {
  ShopVisit v;
  prefs::Gold().Set(5000);
  Shop& shop = v.Open();
  shop.Skin();
  v.h.Step();
  v.Tap(prefs::kSkin, 2);  // a gold skin
  EXPECT_EQ(v.ShownAction(), "gold");
  shop.Hat();  // no hat selected
  v.h.Step();
  EXPECT_EQ(v.ShownAction(), "");
  EXPECT_EQ(shop.Selected(), nullptr);
  shop.UnlockGold();
  shop.Eqiup();
  shop.UnlockAds();
  v.h.Step();
  EXPECT_EQ(prefs::Gold().Get(), 5000);
  EXPECT_EQ(prefs::Buy(1, 2).Get(), 0);
  EXPECT_EQ(prefs::Use(1, -1).Get(), 0);
  EXPECT_FALSE(MaxController::ins->RewardPending());
  shop.Skin();  // back to the skins: its selection and its action again
  v.h.Step();
  EXPECT_EQ(shop.Selected(), &v.cell(prefs::kSkin, 2));
  EXPECT_EQ(v.ShownAction(), "gold");
}

// The video unlock pays after the video and once; a video closed early pays nothing.
TEST(ShopPanel, AVideoUnlockPaysOnceAfterTheVideo) {
  ShopVisit v;
  Shop& shop = v.Open();
  v.h.StepSeconds(3.0f);  // the house network loads its video
  v.Tap(prefs::kHat, 5);
  EXPECT_EQ(v.ShownAction(), "video");

  shop.UnlockAds();
  v.h.StepSeconds(1.0f);
  ASSERT_TRUE(v.ads().ShowingRewarded());
  v.ads().Close();
  v.h.StepSeconds(6.0f);
  EXPECT_EQ(prefs::Buy(0, 5).Get(), 0) << "closed early";
  EXPECT_EQ(prefs::Diamond().Get(), 0);
  EXPECT_EQ(v.ShownAction(), "video");

  shop.UnlockAds();
  v.h.StepSeconds(2.0f);
  // Meanwhile the player looks at the skins: the grant still lands on the hat.
  shop.Skin();
  v.h.StepSeconds(4.0f);
  EXPECT_FALSE(v.ads().Showing());
  EXPECT_EQ(prefs::Buy(0, 5).Get(), 1);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
  EXPECT_EQ(v.ShownAction(), "equipped") << "the skins tab's own selection (skin 0)";
  shop.Hat();
  v.h.Step();
  EXPECT_EQ(v.ShownAction(), "equip") << "recomputed from the store, not toggled";
  EXPECT_FALSE(v.cell(0, 5).objLock->ActiveSelf());
  shop.UnlockAds();  // owned now: no second video
  v.h.StepSeconds(6.0f);
  EXPECT_EQ(prefs::Diamond().Get(), 1);
}

TEST(ShopPanel, APurchaseDuringTheLastPulseReplacesItAndATabOpensAtItsTop) {
  ShopVisit v;
  prefs::Gold().Set(1000);
  Shop& shop = v.Open();
  v.Tap(0, 0);
  shop.UnlockGold();  // 800
  v.h.StepSeconds(0.15f);
  v.Tap(0, 1);
  shop.UnlockGold();  // 300
  v.h.Step();
  EXPECT_EQ(v.h.engine().tweens().Count() > 0, true);
  v.h.StepSeconds(0.2f);
  EXPECT_NE(shop.gold->text, "800") << "the first pulse's end never lands after the second purchase";
  v.h.StepSeconds(0.3f);
  EXPECT_EQ(shop.gold->text, "300");
  EXPECT_FLOAT_EQ(shop.gold->node().LocalScale().x, 1.0f);

  shop.Skin();
  v.h.Step();
  shop.scroll->SetNormalizedPosition({0.0f, 0.2f});
  shop.Hat();
  shop.Skin();
  v.h.Step();
  EXPECT_FLOAT_EQ(shop.scroll->NormalizedPosition().y, 1.0f);
}

// The preview: what is equipped when the shop opens, a selection's item, the
// one turn from 150 to 510 degrees over a second, on a layer only its camera sees.
TEST(ShopPreview, ShowsTheSelectionTurningAndIsOffWhileTheShopIsClosed) {
  ShopVisit v;
  prefs::Buy(1, 5).Set(1);
  prefs::Use(1, -1).Set(5);
  v.Load();
  Shop& shop = v.shop();
  EXPECT_FALSE(shop.characterShop->ActiveInHierarchy());
  EXPECT_FALSE(shop.previewCamera->IsActiveAndEnabled());
  v.Open();
  ASSERT_TRUE(shop.characterShop->ActiveInHierarchy());
  ASSERT_TRUE(shop.previewCamera->IsActiveAndEnabled());
  EXPECT_EQ(shop.previewCamera->canvasOrder, 11);
  EXPECT_TRUE(shop.previewCamera->cullingMask.Contains(layer::kShopPreview));
  EXPECT_FALSE(shop.previewCamera->cullingMask.Contains(layer::kObstacle));
  EXPECT_EQ(shop.skineds.front()->material().mainTexture, shop.dataShop->skinTexture[5]);
  // The camera's rect is the preview's rect on screen, inside the panel.
  const eng::ViewportRect r = shop.previewCamera->rect;
  EXPECT_GT(r.x, 0.4f);
  EXPECT_LT(r.x + r.width, 1.0f);
  EXPECT_GT(r.height, 0.3f);

  v.Tap(prefs::kHat, 2);
  eng::Node* hat = shop.headCharacter->Child(shop.headCharacter->ChildCount() - 1);
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(hat->ActiveSelf());
  const auto* renderer = hat->GetComponentInChildren<eng::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->node().layer, layer::kShopPreview);
  v.h.StepSeconds(0.5f);
  EXPECT_NEAR(Yaw(*shop.characterRenderer), std::fmod(150.0f + 180.0f, 360.0f), 8.0f);
  v.h.StepSeconds(0.6f);
  EXPECT_NEAR(Yaw(*shop.characterRenderer), 150.0f, 0.01f) << "one whole turn";
  v.Tap(prefs::kHat, 4);
  EXPECT_FALSE(hat->ActiveSelf()) << "one hat at a time";

  shop.Exit();
  v.h.Step();
  EXPECT_FALSE(shop.characterShop->ActiveInHierarchy());
  EXPECT_FALSE(shop.previewCamera->IsActiveAndEnabled());
  EXPECT_TRUE(v.mng().home->node().ActiveInHierarchy());
}

// The back key leaves through the shop's own exit; the spin button closes the
// shop only when something opens the wheel.
TEST(ShopPanel, TheBackKeyAndTheSpinButtonLeaveThroughTheShopsOwnWays) {
  ShopVisit v;
  Shop& shop = v.Open();
  EXPECT_FALSE(v.mng().home->node().ActiveSelf());
  v.h.engine().input.QueueKey(eng::Key::Escape, true);
  v.h.Step(2);
  v.h.engine().input.QueueKey(eng::Key::Escape, false);
  v.h.Step();
  EXPECT_FALSE(shop.node().ActiveSelf());
  EXPECT_FALSE(shop.characterShop->ActiveSelf());
  EXPECT_TRUE(v.mng().home->node().ActiveInHierarchy());

  v.Open();
  int asked = 0;
  shop.wheelAsked.Connect(&v.mng(), [&asked] { ++asked; });
  shop.Spin();
  v.h.Step();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(shop.node().ActiveSelf());
}

// A purchase is one store batch: a process killed at any moment while buying
// leaves the store with the gold and the item together, never one of them.
TEST(ShopRules, AKilledPurchaseIsNeverHalfApplied) {
  testing_support::TempDir dir;
  const std::string db = dir.path() + "/prefs.db";
  const DataShop& d = art::ShopTable();
  constexpr int kStart = 1000000;
  std::mt19937 rng(7);
  int sawBought = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Buys the gold hats over and over; every round starts from a fresh balance, in one batch too.
      Harness h({.userDir = dir.path()});
      for (;;) {
        {
          prefs::Batch reset;
          prefs::Gold().Set(kStart);
          for (int i = 0; i < shop::Count(d, prefs::kHat); ++i) prefs::Buy(prefs::kHat, i).Set(0);
        }
        for (int i = 0; i < shop::Count(d, prefs::kHat); ++i) shop::BuyWithGold(d, prefs::kHat, i);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400 + rng() % 600));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    auto store = eng::Prefs::Open(db);
    int gold = store->GetInt("Gold"), spent = 0;
    for (int i = 0; i < shop::Count(d, prefs::kHat); ++i) {
      const shop::Price p = shop::PriceOf(d, prefs::kHat, i);
      if (p.kind == shop::kGold && store->GetInt("Buy_0_" + std::to_string(i)) == 1) spent += p.price;
    }
    if (spent > 0) ++sawBought;
    if (gold != 0) {
      EXPECT_EQ(gold + spent, kStart) << "gold " << gold << ", items worth " << spent;
    }
  }
  EXPECT_GT(sawBought, 0) << "no kill landed after a purchase: the check saw nothing";
}
