/*
 * Shortens whole numbers for display by choosing a K or M divisor from the digit count and cutting
 * the result to two decimals.
 */
#include "game/match/MngUI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// The shortest fixed-point text that reads back as the same float ("1.23",
// "1.5", "10", "120"), never an exponent form.
std::string ShortFloat(float v) {
  char buf[64];
  for (int decimals = 0; decimals <= 9; ++decimals) {
    // For 1.5, zero decimals give "2", which reads back as another value; one decimal gives "1.5"
    // and ends the loop.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
}  // namespace

std::string MngUI::FormatNumber(int n) {
  const std::string s = std::to_string(n);
  float divisor;
  const char* suffix;
  if (s.size() >= 7) {
    divisor = 1000000.0f;
    suffix = "M";
  } else if (s.size() >= 4) {
    divisor = 1000.0f;
    suffix = "K";
  } else {
    return s;
  }
  // 1999 becomes about 199.9, is cut to 199 and shows as "1.99K", not "2K".
  const float scaled = static_cast<float>(n) / divisor * 100.0f;
  const float truncated = std::trunc(scaled) / 100.0f;
  return ShortFloat(truncated) + suffix;
}
