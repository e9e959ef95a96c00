/*
 * Finds the match context a component belongs to and checks that the scene builder wired the parts
 * a match can't run without.
 */
#include "game/match/MatchContext.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "game/match/MngUI.h"

MatchContext& MatchContext::Of(eng::Scene& scene) {
  MatchContext* match = scene.FindModule<MatchContext>();
  if (!match) throw std::logic_error("scene \"" + scene.Name() + "\" has no match, but a match component asks for it");
  return *match;
}

MatchContext& MatchContext::Of(const eng::Node& node) { return Of(*node.GetScene()); }

void MatchContext::Require() const {
  // Absent parts are gathered first, so one throw lists them all.
  std::string missing;
  auto need = [&](const void* part, const char* name) {
    if (!part) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(state, "the match model");
  // A part held by another is reached only through an existing holder, so a null model lists the
  // recorder as well.
  need(state ? state->recorder : nullptr, "the outcome recorder");
  need(logic, "the director");
  need(pool, "the spawner");
  need(ui, "the panel holder");
  need(ui ? ui->win : nullptr, "the victory panel");
  need(ui ? ui->revive : nullptr, "the revive panel");
  need(hud, "the HUD");
  need(player, "the player");
  need(dataShop, "the shop table");
  if (!missing.empty()) throw std::logic_error("the match scene lacks " + missing);
}
