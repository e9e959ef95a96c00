/*
 * Each finished move sets the timer for the opposite move, so the cycle is a chain of callbacks
 * with one step pending at a time, begun by a closed wait in Start.
 */
#include "game/stage/Door.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

void Door::Start() {
  Once("Open", kClosedTime, [this] { Open(); });
}

void Door::Open() {
  eng::Tweens::LocalMoveY(node(), kOpenHeight, kMoveTime)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([this] { Once("Close", kOpenTime, [this] { Close(); }); });
}

void Door::Close() {
  eng::Tweens::LocalMoveY(node(), kClosedHeight, kMoveTime)
      ->SetEase(eng::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([this] { Once("Open", kClosedTime, [this] { Open(); }); });
}
