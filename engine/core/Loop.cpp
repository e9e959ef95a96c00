/*
 * Holds the single Loop instance, created empty on first use.
 */
#include "engine/core/Loop.h"

namespace eng {

Loop& Loop::Current() {
  static Loop loop;
  return loop;
}

}  // namespace eng
