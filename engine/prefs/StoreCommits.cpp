/*
 * Forwards each commit note to the single global listener, or drops it when null.
 */
#include "engine/prefs/StoreCommits.h"

namespace eng {
namespace {
StoreCommitListener gListener = nullptr;
}  // namespace

void SetStoreCommitListener(StoreCommitListener listener) { gListener = listener; }

void NoteStoreCommitted() {
  if (gListener) gListener();
}

}  // namespace eng
