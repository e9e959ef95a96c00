#pragma once
// Tells whoever keeps the store's file somewhere else (a browser copies its
// file system to IndexedDB) that a commit has just returned. Called once per
// committed set or batch, on the thread that committed.
namespace eng {

using StoreCommitListener = void (*)();
// Replaces the listener; nullptr: none (the default).
void SetStoreCommitListener(StoreCommitListener listener);
// Called by the store after each successful commit.
void NoteStoreCommitted();

}  // namespace eng
