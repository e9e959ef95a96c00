#pragma once
// The player's answer to the consent dialog, for whoever must honour it: the
// advert network (personalised adverts or not) and analytics (record or not).
// The consent flow (UMPManager) is the one source; ask through consent::Status().
#include "engine/core/Signal.h"

class ConsentStatus {
 public:
  virtual ~ConsentStatus() = default;
  // The player has answered for the current policy.
  virtual bool Decided() const = 0;
  // Undecided means no: nothing is recorded and adverts are not personalised.
  virtual bool AnalyticsAllowed() const = 0;
  virtual bool PersonalisedAdsAllowed() const = 0;
  // The dialog is on screen (nothing else may show over it).
  virtual bool DialogOpen() const = 0;
  // Emitted on the main thread each time the player answers (also again, from the privacy button).
  eng::Signal<> decided;
};

namespace consent {
// The running consent flow, or nullptr in a process that has none (a test of
// another part): such a process asks nobody and is not held back by consent.
ConsentStatus* Status();
// What analytics may do now: no flow, or a decision that allows it.
bool AnalyticsAllowed();
}  // namespace consent
