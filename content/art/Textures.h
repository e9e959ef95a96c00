#pragma once
// The game's pictures, all painted in code: character skins and their icons,
// shop icons, surfaces for the maps, pickups and UI sprites. Every function
// returns the same shared texture on each call (built on first use, the same
// pixels in every run); treat them as read-only assets and set tiling and
// offsets on materials instead.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace art {

constexpr int kSkinCount = 40;
constexpr int kHatCount = 15;
constexpr int kWeaponCount = 10;
constexpr int kEggTextureCount = 8;
constexpr int kFoliageCount = 3;
constexpr int kStationKinds = 5;

// --- characters (an index outside the range logs an error and gives the nearest valid one) ---
// Body atlas, 128 x 128: shirt in the upper half (torso and arms), trousers in
// v 0.094..0.5 (legs), pure white in v 0.0625..0.094 (hands, tinted by vertex
// colour), shoes in v 0..0.0625 (feet). Skin 0 is the model's own look.
eng::TexturePtr SkinTexture(int skin);
// A bust of the character in that skin on a coloured disc, 128 x 128; also the HUD member icon.
eng::TexturePtr SkinIcon(int skin);
// The HUD member icon of a character that died.
eng::TexturePtr DeadIcon();

// --- shop icons, 128 x 128 on transparent, drawn to match the models ---
eng::TexturePtr HatIcon(int hat);
eng::TexturePtr WeaponIcon(int weapon);

// --- pickups ---
// Egg shells, pastel, speckled or striped; wrap around an egg's sphere UVs.
eng::TexturePtr EggTexture(int index);
eng::TexturePtr CoinTexture();  // coin face, gold with a star; clamped
eng::TexturePtr FoodTexture();  // a burger sprite on transparent (batteries shown as food)
eng::TexturePtr BatteryIcon();  // HUD counter icon for mode 2
eng::TexturePtr PinIcon();      // map pin, HUD and race checkpoints
eng::TexturePtr EggIcon();      // HUD counter icon for mode 0
eng::TexturePtr CoinIcon();     // gold coin for counters and prices
eng::TexturePtr DiamondIcon();
// The five find-item stations: 0 recycle bin, 1 washing machine, 2 lab
// experiment, 3 music box, 4 number pad.
eng::TexturePtr StationIcon(int kind);

// --- surfaces (tiling) ---
eng::TexturePtr LavaTexture();  // bright orange and red with dark veins; meant to scroll
eng::TexturePtr GrassTexture();
eng::TexturePtr SandTexture();   // sand and path
eng::TexturePtr WoodTexture();   // planks along u
eng::TexturePtr BrickTexture();  // stone and brick walls
eng::TexturePtr RoofTexture();   // roof tiles, rows along v
eng::TexturePtr WaterTexture();
eng::TexturePtr RockTexture();
eng::TexturePtr MetalTexture();  // riveted panels for machines and gates
eng::TexturePtr CloudTexture();  // soft white puff, alpha; clamped
// Orange chevrons on transparent pointing along +v; the arrow prop scrolls it along v.
eng::TexturePtr ArrowTexture();
// Leaf clusters with alpha holes for alpha-tested tree crowns.
eng::TexturePtr FoliageTexture(int variant);

// --- UI sprites (clamped, white-ish so an Image colour can tint them) ---
// A rounded rectangle of the given pixel size (the corners keep their shape
// because the sprite is made at the size it is shown at); `border` in pixels.
eng::TexturePtr PanelSprite(int width, int height, float radius, eng::Color fill, eng::Color border,
                            float borderWidth = 6.0f);
// A white glow around a clear rounded rect `margin` pixels inside the sprite:
// brightest at that rect's edge, fading out by the sprite's edge.
eng::TexturePtr GlowFrame(int width, int height, float margin, float radius);
// A glossy button face with a darker bottom edge.
eng::TexturePtr ButtonSprite(int width, int height, eng::Color face);
eng::TexturePtr JoystickBase();                   // ring with direction ticks, 256 x 256
eng::TexturePtr JoystickKnob();                   // 128 x 128
eng::TexturePtr BarFrame(int width, int height);  // progress bar trough
eng::TexturePtr BarFill(int width, int height, eng::Color fill);
eng::TexturePtr LockIcon();
eng::TexturePtr CheckIcon();  // the equipped tick
eng::TexturePtr VideoIcon();  // "watch a video" badge
eng::TexturePtr CloseIcon();
eng::TexturePtr StarIcon();
eng::TexturePtr Disc(eng::Color c);  // plain anti-aliased disc, 128 x 128
eng::TexturePtr AskIcon();           // the puzzled "?" marker shown over a giant
eng::TexturePtr PointerIcon();       // a red pointer aiming down (wheel, reward arrow)
eng::TexturePtr SettingsIcon();      // a gear
// The standings' podium marks, white with a dark rim so a colour tints them:
// place 0 a crown, 1 a round medal, 2 a six-sided medal, both on a ribbon;
// the place's number is written over the face (centred 14 pixels below the
// middle of the 128 x 128 picture, at the disc's centre).
eng::TexturePtr PodiumMedal(int place);
// A notched ring that fits round a member disc: the player's own.
eng::TexturePtr SelfRing();
// The lucky wheel's face, 512 x 512: sector k spans 45k..45k + 45 degrees
// clockwise from the top, so a pointer at the top shows the sector whose
// range holds the disc's z angle. Hat sectors 1, 3 and 5 are purple.
eng::TexturePtr WheelFace();
// The victory panel's multiplier strip: five zones over x -411..411 of the
// strip (x2, x3, x4, x5, x2), each its own colour; `width` x `height` pixels.
eng::TexturePtr MultiplierBar(int width, int height);

}  // namespace art
