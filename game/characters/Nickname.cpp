#include "game/characters/Nickname.h"

#include "engine/core/Node.h"
#include "engine/render/TextMesh3D.h"
#include "game/characters/Player.h"
#include "game/match/Mng.h"
#include "game/match/MngLogic.h"

void Nickname::AddText(const std::string& name) {
  if (text) text->text = name;  // 3D text draws no markup: names show literally
  FaceCamera();
}

void Nickname::LateUpdate() { FaceCamera(); }

void Nickname::FaceCamera() {
  Player* p = Mng::ins && Mng::ins->logic ? Mng::ins->logic->player : nullptr;
  if (p && p->camera) node().SetRotation(p->camera->Rotation());
}
