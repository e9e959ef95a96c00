#pragma once
// The tags and layers the match tells its colliders apart by. The game reads
// them (what a character touched, whom a strike may hit) and the scene
// builders give them out, so both take the names from here.

namespace tag {
inline constexpr const char* kItem = "Item";      // a loose objective item
inline constexpr const char* kCenter = "Center";  // the delivery centre's trigger
inline constexpr const char* kRank = "Rank";      // a race checkpoint, named by its place
inline constexpr const char* kCoin = "Coin";      // a race coin
inline constexpr const char* kLava = "Lava";      // a lava slab: touching it sends the player back
}  // namespace tag

namespace layer {
inline constexpr int kDefault = 0;
inline constexpr int kUI = 5;
inline constexpr int kPlayer = 8;      // the user's character
inline constexpr int kHuman = 9;       // rivals
inline constexpr int kItem = 10;       // loose objective items (the magnet pulls these)
inline constexpr int kObstacle = 11;   // walls, houses, trees: slow the player, block the camera
inline constexpr int kGround = 12;     // walkable floors (navmesh source)
inline constexpr int kInvisible = 13;  // dead characters, out of strike searches
inline constexpr int kMonster = 14;
inline constexpr int kTrigger = 15;      // centre, checkpoints, lava and other zones
inline constexpr int kShopPreview = 16;  // the shop's turning character: only its own camera sees it

struct Named {
  int layer;
  const char* name;
};
// The game's own layers by the names the engine's layer table gives them.
inline constexpr Named kNamed[] = {
    {kPlayer, "Player"},     {kHuman, "Human"},     {kItem, "Item"},
    {kObstacle, "Obstacle"}, {kGround, "Ground"},   {kInvisible, "Invisible"},
    {kMonster, "Monster"},   {kTrigger, "Trigger"}, {kShopPreview, "ShopPreview"},
};

// The name `l` is known by, or "" for a layer the game does not name.
constexpr const char* NameOf(int l) {
  for (const Named& n : kNamed)
    if (n.layer == l) return n.name;
  return "";
}
}  // namespace layer
