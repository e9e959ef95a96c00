#pragma once
// The game's named layers and tags, shared by every scene builder.
namespace content {

namespace layer {
constexpr int kDefault = 0;
constexpr int kUI = 5;
constexpr int kPlayer = 8;      // the user's character
constexpr int kHuman = 9;       // rivals
constexpr int kItem = 10;       // loose objective items (the magnet pulls these)
constexpr int kObstacle = 11;   // walls, houses, trees: slow the player, block the camera
constexpr int kGround = 12;     // walkable floors (navmesh source)
constexpr int kInvisible = 13;  // dead characters, out of strike searches
constexpr int kMonster = 14;
constexpr int kTrigger = 15;  // centre, checkpoints, lava and other zones
}  // namespace layer

namespace tag {
constexpr const char* kItem = "Item";
constexpr const char* kCenter = "Center";
constexpr const char* kRank = "Rank";
constexpr const char* kCoin = "Coin";
constexpr const char* kLava = "Lava";
}  // namespace tag

// Names the layers above (idempotent).
void SetUpLayers();

}  // namespace content
