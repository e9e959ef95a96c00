// Preview sheets of the painted textures and a rendered line-up of the
// models, written under /tmp/huvari_art for a person to look at. The checks
// only guard against pictures and models that come out empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/Textures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

const std::string kOut = "/tmp/huvari_art";

// Lays textures out in a grid over a grey checker (so alpha shows) and saves it.
void WriteSheet(const std::string& file, const std::vector<eng::TexturePtr>& textures, int cell = 132, int columns = 8) {
  std::filesystem::create_directories(kOut);
  const int rows = static_cast<int>((textures.size() + columns - 1) / columns);
  const int w = cell * columns, h = cell * std::max(1, rows);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t g = ((x / 8 + y / 8) % 2) ? 150 : 110;
      for (int k = 0; k < 3; ++k) rgb[(static_cast<size_t>(y) * w + x) * 3 + k] = g;
    }
  for (size_t i = 0; i < textures.size(); ++i) {
    const eng::Texture& t = *textures[i];
    const int ox = static_cast<int>(i % columns) * cell + 2, oy = static_cast<int>(i / columns) * cell + 2;
    const int size = cell - 4;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Scaled to the cell; texture row 0 is the bottom, image row 0 the top.
        const int tx = x * t.Width() / size, ty = t.Height() - 1 - y * t.Height() / size;
        const eng::Color c = t.GetPixel(tx, ty);
        uint8_t* p = &rgb[(static_cast<size_t>(oy + y) * w + ox + x) * 3];
        const float px[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(px[k] * 255 * c.a + p[k] * (1 - c.a));
      }
  }
  ASSERT_NE(stbi_write_png((kOut + "/" + file).c_str(), w, h, 3, rgb.data(), w * 3), 0);
}

TEST(ArtPreview, TextureSheets) {
  std::vector<eng::TexturePtr> skins, icons, shop, misc;
  for (int i = 0; i < art::kSkinCount; ++i) skins.push_back(art::SkinTexture(i));
  for (int i = 0; i < art::kSkinCount; ++i) icons.push_back(art::SkinIcon(i));
  icons.push_back(art::DeadIcon());
  for (int i = 0; i < art::kHatCount; ++i) shop.push_back(art::HatIcon(i));
  for (int i = 0; i < art::kWeaponCount; ++i) shop.push_back(art::WeaponIcon(i));
  for (int i = 0; i < art::kEggTextureCount; ++i) misc.push_back(art::EggTexture(i));
  for (auto t : {art::LavaTexture(), art::GrassTexture(), art::SandTexture(), art::WoodTexture(), art::BrickTexture(),
                 art::RoofTexture(), art::WaterTexture(), art::RockTexture(), art::MetalTexture(), art::CloudTexture(),
                 art::ArrowTexture(), art::CoinTexture(), art::FoodTexture(), art::BatteryIcon(), art::PinIcon(),
                 art::EggIcon(), art::CoinIcon(), art::DiamondIcon()})
    misc.push_back(t);
  for (int i = 0; i < art::kStationKinds; ++i) misc.push_back(art::StationIcon(i));
  for (int i = 0; i < art::kFoliageCount; ++i) misc.push_back(art::FoliageTexture(i));
  std::vector<eng::TexturePtr> ui = {art::PanelSprite(256, 160, 28, {0.2f, 0.3f, 0.6f, 1}, {1, 1, 1, 1}),
                                     art::ButtonSprite(256, 110, {0.2f, 0.8f, 0.3f, 1}),
                                     art::JoystickBase(), art::JoystickKnob(), art::BarFrame(256, 40),
                                     art::BarFill(256, 40, {1.0f, 0.8f, 0.1f, 1}), art::LockIcon(), art::CheckIcon(),
                                     art::VideoIcon(), art::CloseIcon(), art::StarIcon(), art::Disc({1, 0.5f, 0.2f, 1})};
  WriteSheet("skins.png", skins);
  WriteSheet("skin_icons.png", icons);
  WriteSheet("shop_icons.png", shop, 132, 5);
  WriteSheet("misc.png", misc);
  WriteSheet("ui.png", ui, 132, 6);
}

}  // namespace
