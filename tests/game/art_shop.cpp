// The shop's asset table and the painted pictures it holds.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/Canvas.h"
#include "content/art/ShopTable.h"
#include "content/art/Textures.h"
#include "engine/core/Log.h"

namespace {

// Share of pixels (0..1) whose colour differs by more than a little.
float DifferentShare(const eng::Texture& a, const eng::Texture& b) {
  // Pictures of different sizes count as wholly different. This also keeps the loop below, which
  // is bounded by the first picture alone, inside the second one's bytes.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1.0f;
  const auto& pa = a.Pixels();
  const auto& pb = b.Pixels();
  size_t differ = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    int d = 0;
    // The bytes widen to int before the subtraction, so 10 against 250 gives -240 and then 240,
    // with no wrap round.
    for (int k = 0; k < 4; ++k) d += std::abs(pa[i + k] - pb[i + k]);
    // The limit is on the sum over all four channels: 10 off in each makes 40 and still counts as
    // the same, while 41 off in a single channel counts as different.
    if (d > 40) ++differ;
  }
  return static_cast<float>(differ) / static_cast<float>(pa.size() / 4);
}

TEST(ShopTable, HoldsEveryItemWithItsArtAndPrice) {
  const DataShop& shop = art::ShopTable();
  EXPECT_EQ(&shop, &art::ShopTable()) << "built once per process";
  EXPECT_EQ(shop.hatIcon.size(), 15u);
  EXPECT_EQ(shop.hatPrefab.size(), shop.hatIcon.size());
  EXPECT_GE(shop.skinIcon.size(), 36u);
  EXPECT_EQ(shop.skinTexture.size(), shop.skinIcon.size());
  EXPECT_EQ(shop.weaponSp.size(), 10u);
  // Rivals draw their weapon from the pictures, so every picture needs a model.
  EXPECT_LE(shop.weaponSp.size(), shop.weaponPrefab.size());
  // The item count of each row comes from its picture list, and the price lists are held by
  // reference to the shared table, so nothing is copied. For weapons the pictures are counted, not
  // the models, as there may be more models than pictures.
  const struct {
    const char* type;
    size_t items;
    const std::vector<int>& price;
    const std::vector<int>& kind;
  } tables[] = {{"hat", shop.hatIcon.size(), shop.hatPrice, shop.hatPriceKind},
                {"skin", shop.skinIcon.size(), shop.skinPrice, shop.skinPriceKind},
                {"weapon", shop.weaponSp.size(), shop.weaponPrice, shop.weaponPriceKind}};
  for (const auto& t : tables) {
    EXPECT_EQ(t.price.size(), t.items) << t.type;
    ASSERT_EQ(t.kind.size(), t.items) << t.type;
    for (size_t i = 0; i < t.items; ++i) {
      // The price only has a meaning together with its kind. The cases in the next test show it:
      // kind 0 is bought for gold, kind 2 comes from the wheel at price 0, and kind 3 carries the
      // ladder rung as its price.
      EXPECT_TRUE(t.price[i] >= 0 && t.kind[i] >= 0 && t.kind[i] <= 3) << t.type << " " << i;
    }
  }
  for (size_t i = 0; i < shop.hatIcon.size(); ++i) EXPECT_TRUE(shop.hatIcon[i] && shop.hatPrefab[i]) << "hat " << i;
  for (size_t i = 0; i < shop.skinIcon.size(); ++i)
    EXPECT_TRUE(shop.skinIcon[i] && shop.skinTexture[i]) << "skin " << i;
  // The pictures set the bound, so models beyond the last picture are not looked at here.
  for (size_t i = 0; i < shop.weaponSp.size(); ++i)
    EXPECT_TRUE(shop.weaponSp[i] && shop.weaponPrefab[i]) << "weapon " << i;
}

TEST(ShopTable, PricesMatchWhereTheGameHandsItemsOut) {
  const DataShop& shop = art::ShopTable();
  // A row ends in index, price, kind: 14, 2, 3 reads as item 14, price 2, kind 3, which is the
  // skin for rung 2. Swapping the last two numbers would still compile.
  struct Case {
    const char* why;
    const std::vector<int>& price;
    const std::vector<int>& kind;
    int index, wantPrice, wantKind;
  };
  const Case cases[] = {
      // What a fresh player wears must be free, so its cell shows owned and ticked.
      {"starting skin", shop.skinPrice, shop.skinPriceKind, 0, 0, 0},
      {"starting weapon", shop.weaponPrice, shop.weaponPriceKind, 0, 0, 0},
      // The lucky wheel's sectors and its reward bar hand these out.
      {"wheel hat", shop.hatPrice, shop.hatPriceKind, 3, 0, 2},
      {"wheel hat", shop.hatPrice, shop.hatPriceKind, 12, 0, 2},
      {"wheel hat", shop.hatPrice, shop.hatPriceKind, 13, 0, 2},
      {"wheel hat", shop.hatPrice, shop.hatPriceKind, 14, 0, 2},
      {"wheel skin", shop.skinPrice, shop.skinPriceKind, 1, 0, 2},
      {"wheel skin", shop.skinPrice, shop.skinPriceKind, 4, 0, 2},
      // The victory ladder's skins, by rung 2 to 6.
      {"ladder skin", shop.skinPrice, shop.skinPriceKind, 14, 2, 3},
      {"ladder skin", shop.skinPrice, shop.skinPriceKind, 27, 3, 3},
      {"ladder skin", shop.skinPrice, shop.skinPriceKind, 35, 4, 3},
      {"ladder skin", shop.skinPrice, shop.skinPriceKind, 21, 5, 3},
      {"ladder skin", shop.skinPrice, shop.skinPriceKind, 28, 6, 3},
  };
  for (const Case& c : cases) {
    // This ends the test before a price is read past its end. A negative index would turn into a
    // huge number in the cast and fail here too.
    ASSERT_LT(static_cast<size_t>(c.index), c.price.size()) << c.why;
    EXPECT_EQ(c.price[c.index], c.wantPrice) << c.why << " " << c.index;
    EXPECT_EQ(c.kind[c.index], c.wantKind) << c.why << " " << c.index;
  }
  // Only the starting items are free: every other gold item costs something.
  const struct {
    const char* type;
    const std::vector<int>& price;
    const std::vector<int>& kind;
  } tables[] = {{"hat", shop.hatPrice, shop.hatPriceKind},
                {"skin", shop.skinPrice, shop.skinPriceKind},
                {"weapon", shop.weaponPrice, shop.weaponPriceKind}};
  for (const auto& t : tables)
    for (size_t i = 0; i < t.price.size(); ++i) {
      // Hats have no starting item, so hat 0 gets no exemption, unlike skin 0 and weapon 0. The
      // type is wrapped in a string because comparing two char pointers would compare addresses,
      // not text.
      const bool starting = i == 0 && std::string(t.type) != "hat";
      // Other kinds are passed over because a price of 0 is right for them: wheel hat 3 has price
      // 0 and kind 2.
      if (t.kind[i] == 0 && !starting) {
        EXPECT_GT(t.price[i], 0) << t.type << " " << i << " is free by accident";
      }
    }
}

// Pictures are painted when first read, the renderer may drop their pixels,
// and a read after that paints the very same pixels again.
TEST(ArtCache, PicturesPaintOnFirstReadAndRepaintTheSamePixels) {
  int makes = 0;
  // Gives back a painter, not a picture, so the cache decides when it runs. The size and wrap flag
  // are copied into the painter, and all painters add to the one count, which is how the test sees
  // when painting happens.
  auto make = [&makes](int w, int h, bool repeat) {
    return [&makes, w, h, repeat] {
      ++makes;
      auto t = std::make_shared<eng::Texture>(w, h, eng::Color{0.2f, 0.6f, 1.0f, 1.0f});
      t->repeat = repeat;
      return t;
    };
  };
  const eng::TexturePtr lazy = art::LazyTexture("test/lazy", {8, 4, "Lazy", true}, make(8, 4, true));
  EXPECT_EQ(makes, 0) << "nothing painted before a read";
  // Width, wrap and name must be known from the promised shape alone. The count of 1 after the
  // pixel read below covers these reads and the second lookup as well, so none of them may cost a
  // painting of its own.
  EXPECT_EQ(lazy->Width(), 8);
  EXPECT_TRUE(lazy->repeat);
  EXPECT_EQ(lazy->name, "Lazy");
  // The second call brings a fresh painter, but the key is already taken: the same pointer comes
  // back and the new painter must not run.
  EXPECT_EQ(art::LazyTexture("test/lazy", {8, 4, "Lazy", true}, make(8, 4, true)), lazy) << "one per key";
  // This is the first pixel read and so the one that paints. It takes the last pixel of the 8 by 4
  // picture, and the tolerance leaves room for rounding to a byte, whose steps are about 0.004.
  EXPECT_NEAR(lazy->GetPixel(7, 3).g, 0.6f, 0.01f);
  EXPECT_EQ(makes, 1);

  // No shape is promised here, so the picture is painted within the call: the count goes from 1 to
  // 2 before any pixel is read. It must still be able to repaint later.
  const eng::TexturePtr cached = art::CachedTexture("test/cached", make(4, 4, false));
  EXPECT_EQ(makes, 2);
  EXPECT_TRUE(cached->CanRepaint());

  // Painted in another shape than promised: logged, and the picture stays clear.
  eng::Log::SetQuiet(true);
  // The size matches the promise and only the wrap flag differs, true against false, which is
  // enough to refuse the painting.
  const eng::TexturePtr wrong = art::LazyTexture("test/wrong", {8, 8, "Wrong", false}, make(8, 8, true));
  EXPECT_EQ(wrong->GetPixel(2, 2).a, 0.0f);
  EXPECT_NE(eng::Log::LastError().find("test/wrong"), std::string::npos) << eng::Log::LastError();
  // The log is shared by the whole process, so it has to be made audible again for the tests that
  // follow.
  eng::Log::SetQuiet(false);

  const DataShop& shop = art::ShopTable();
  for (const eng::TexturePtr& t :
       {lazy, cached, shop.skinTexture[5], shop.skinIcon[12], shop.hatIcon[3], shop.weaponSp[7], art::CoinTexture()}) {
    SCOPED_TRACE(t->name);
    // A copy, not a reference: the bytes must outlive the drop below to be compared. For a picture
    // not read before, this read also does its first painting.
    const std::vector<uint8_t> before = t->Pixels();
    t->DropPixels();
    // Has to come before the next read, since reading the pixels paints them back.
    EXPECT_FALSE(t->HoldsPixels());
    EXPECT_EQ(t->Pixels(), before);
  }
}

TEST(ArtCache, APictureInBandsHasTheBytesOfTheWholeOne) {
  // Shapes that cross the bands' edges, wrap, a shade and an erased hole; bands
  // that do not divide the height, of one row, and taller than the picture.
  const auto paint = [](art::Canvas& c) {
    c.Box({30, 20}, {28, 17}, {0.9f, 0.3f, 0.2f, 1}, 9);
    c.Box({30, 20}, {22, 11}, {0.2f, 0.4f, 0.8f, 0.7f}, 4, 20);
    c.Circle({50, 35}, 12, {1, 1, 1, 0.5f});
    c.Line({2, 2}, {58, 38}, 3, {0, 0, 0, 0.8f});
    c.Star({15, 30}, 8, 4, 5, {1, 0.8f, 0.1f, 1});
    c.Shade([](float x, float y) { return eng::Color{x / 60, y / 40, 0.5f, 0.2f}; });
    c.Erase({40, 10}, {6, 4});
  };
  art::Canvas whole(60, 40);
  paint(whole);
  const std::vector<uint8_t> expected = whole.ToTexture("Whole", false)->Pixels();
  // At 40 rows high, bands of 7 make five full ones and a last one of 5 rows, 16 leaves a last one
  // of 8, and 64 holds the picture in a single band.
  for (int rows : {1, 7, 16, 64}) {
    SCOPED_TRACE(rows);
    std::vector<uint8_t> banded;
    // The same paint function draws both versions, so a differing byte can only come from the
    // banding.
    art::Canvas::PaintInBands(60, 40, rows, paint, banded);
    EXPECT_EQ(banded, expected);
  }
  // The panels painted so: drawn as before, read again after letting go.
  const eng::TexturePtr panel = art::PanelSprite(300, 90, 30, {0.1f, 0.2f, 0.5f, 1}, {1, 1, 1, 1}, 5);
  EXPECT_EQ(panel->name, "Panel");
  EXPECT_NEAR(panel->GetPixel(150, 45).b, 0.5f, 0.01f) << "the fill inside";
  // Row 3 lies within the border's width of 5, while the centre pixel above is far inside it.
  EXPECT_NEAR(panel->GetPixel(150, 3).r, 1.0f, 0.01f) << "the border";
  EXPECT_EQ(panel->GetPixel(0, 0).a, 0.0f) << "clear outside the rounded corner";
  const std::vector<uint8_t> first = panel->Pixels();
  panel->DropPixels();
  EXPECT_EQ(panel->Pixels(), first);
}

// Each pair is compared once, as b starts after a, and skins are never held against icons. More
// than 5% of the pixels must differ, so a small changed detail does not make a new skin.
TEST(SkinArt, EverySkinAndIconLooksDifferent) {
  const DataShop& shop = art::ShopTable();
  for (const auto* list : {&shop.skinTexture, &shop.skinIcon})
    for (size_t a = 0; a < list->size(); ++a)
      for (size_t b = a + 1; b < list->size(); ++b)
        EXPECT_GT(DifferentShare(*(*list)[a], *(*list)[b]), 0.05f)
            << (list == &shop.skinTexture ? "skins " : "icons ") << a << " and " << b << " look alike";
}

TEST(SkinArt, IconsAndSpritesHaveAShapeOnClearCorners) {
  std::vector<std::pair<std::string, eng::TexturePtr>> pictures;
  for (int i = 0; i < art::kHatCount; ++i) pictures.push_back({"hat " + std::to_string(i), art::HatIcon(i)});
  for (int i = 0; i < art::kWeaponCount; ++i) pictures.push_back({"weapon " + std::to_string(i), art::WeaponIcon(i)});
  // Every seventh skin icon is taken as a sample: 0, 7, 14 and so on.
  for (int i = 0; i < art::kSkinCount; i += 7) pictures.push_back({"skin icon " + std::to_string(i), art::SkinIcon(i)});
  for (int i = 0; i < art::kStationKinds; ++i)
    pictures.push_back({"station " + std::to_string(i), art::StationIcon(i)});
  for (auto& [name, t] : std::vector<std::pair<std::string, eng::TexturePtr>>{{"dead", art::DeadIcon()},
                                                                              {"coin", art::CoinTexture()},
                                                                              {"food", art::FoodTexture()},
                                                                              {"battery", art::BatteryIcon()},
                                                                              {"pin", art::PinIcon()},
                                                                              {"arrow", art::ArrowTexture()},
                                                                              {"cloud", art::CloudTexture()},
                                                                              {"knob", art::JoystickKnob()},
                                                                              {"lock", art::LockIcon()}})
    pictures.push_back({name, t});
  for (auto& [name, t] : pictures) {
    ASSERT_TRUE(t) << name;
    size_t opaque = 0;
    // Adds 1 for each pixel more than half opaque, so faint edges and soft shadows do not count
    // towards the shape.
    for (int y = 0; y < t->Height(); ++y)
      for (int x = 0; x < t->Width(); ++x) opaque += t->GetPixel(x, y).a > 0.5f;
    const float share = static_cast<float>(opaque) / static_cast<float>(t->Width() * t->Height());
    EXPECT_GT(share, 0.08f) << name << " is nearly empty";
    // Spelling out the type of the first pair lets the compiler settle the type of the other
    // three.
    for (auto [x, y] : {std::pair{0, 0}, {t->Width() - 1, 0}, {0, t->Height() - 1}, {t->Width() - 1, t->Height() - 1}})
      EXPECT_LT(t->GetPixel(x, y).a, 0.05f) << name << " corner " << x << "," << y;
  }
}

TEST(SkinArt, IndicesOutsideTheRangeAreReportedAndGiveTheNearestPicture) {
  eng::Log::SetQuiet(true);
  // The wanted picture is fetched while the table is built, but the out-of-range call is wrapped
  // and runs in the loop. Called here, all of them would log at once and only the last message,
  // for station 7, could be found.
  const struct {
    std::function<eng::TexturePtr()> get;
    eng::TexturePtr want;
    const char* said;
  } cases[] = {{[] { return art::SkinTexture(-5); }, art::SkinTexture(0), "skin -5"},
               {[] { return art::SkinTexture(1000); }, art::SkinTexture(art::kSkinCount - 1), "skin 1000"},
               {[] { return art::SkinIcon(-1); }, art::SkinIcon(0), "skin -1"},
               {[] { return art::HatIcon(99); }, art::HatIcon(art::kHatCount - 1), "hat 99"},
               {[] { return art::WeaponIcon(-3); }, art::WeaponIcon(0), "weapon -3"},
               {[] { return art::EggTexture(42); }, art::EggTexture(art::kEggTextureCount - 1), "egg texture 42"},
               {[] { return art::StationIcon(7); }, art::StationIcon(art::kStationKinds - 1), "station 7"}};
  for (const auto& c : cases) {
    // Compares pointers, so the very picture of the nearest valid index must come back: -5 gives
    // skin 0 and 1000 the last skin. The call must stay ahead of the log check, which reads the
    // message it leaves.
    EXPECT_EQ(c.get(), c.want) << c.said;
    EXPECT_NE(eng::Log::LastError().find(c.said), std::string::npos) << eng::Log::LastError();
  }
  eng::Log::SetQuiet(false);
}

TEST(SkinArt, TilingSurfacesMatchAcrossTheirEdges) {
  // A repeating texture must join itself: the last column is close to the first.
  for (auto& [name, t] : std::vector<std::pair<std::string, eng::TexturePtr>>{{"lava", art::LavaTexture()},
                                                                              {"grass", art::GrassTexture()},
                                                                              {"water", art::WaterTexture()},
                                                                              {"rock", art::RockTexture()},
                                                                              {"brick", art::BrickTexture()},
                                                                              {"roof", art::RoofTexture()},
                                                                              {"skin 3", art::SkinTexture(3)},
                                                                              {"egg 0", art::EggTexture(0)}}) {
    ASSERT_TRUE(t->repeat) << name;
    // Both sums run over all rows. The limit below scales with how busy the picture is: an inside
    // sum of 10 allows a jump of 18, and a flat picture with 0 still allows 2.
    float jump = 0.0f, inside = 0.0f;
    // Only the left and right edges are compared; the top and bottom rows are not held against
    // each other.
    for (int y = 0; y < t->Height(); ++y) {
      auto d = [&](int x0, int x1) {
        const eng::Color a = t->GetPixel(x0, y), b = t->GetPixel(x1, y);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      };
      jump += d(t->Width() - 1, 0);
      // The two middle columns serve as the measure of ordinary change, for a width of 64 columns
      // 31 and 32.
      inside += d(t->Width() / 2 - 1, t->Width() / 2);
    }
    // The seam may differ no more than neighbouring columns inside the picture do.
    EXPECT_LE(jump, inside * 1.6f + 2.0f) << name << " shows a seam";
  }
}

}  // namespace
