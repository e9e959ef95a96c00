/*
 * Typed key objects are turned into reads and writes on the running engine's preference store, and
 * hand-written KEY=VALUE text is checked against the same keys. A key object holds just a name, a
 * default and, for ints, a kind, so the factories can build a fresh one at each call and two
 * objects with one name share the stored value. Seeding runs in a fixed order: ParseKeyValue
 * splits the text, asks TypeOfKey what the name holds, converts the value, and Apply then writes
 * the result.
 */
#include "game/base/PrefKeys.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"

namespace prefs {
namespace {
// Looked up at each use, so a key object can be built before an engine is running; only reading or
// writing needs one.
eng::Prefs& Store() { return eng::Engine::Current().prefs(); }
}  // namespace

// The batch lasts as long as the object, so an early return still ends it. It must be a named
// local: an unnamed temporary would end the batch before the next statement.
Batch::Batch() { Store().BeginBatch(); }
Batch::~Batch() { Store().EndBatch(); }

int IntKey::Get() const {
  const int v = Store().GetInt(name_, default_);
  // Only a Count is guarded; a plain Value may be negative, such as the -1 of a "Use_" key.
  if (kind_ != Kind::Count || v >= 0) return v;
  // Said once per damaged value, not at every read of a balance on show.
  static std::map<std::string, int> reported;
  // The last reported value is kept per key: -3 read twice logs once, and a later -5 logs again.
  if (auto it = reported.find(name_); it == reported.end() || it->second != v) {
    reported[name_] = v;
    eng::Log::Error("saved progress: \"" + name_ + "\" holds " + std::to_string(v) +
                    ", below zero, which no count can be; it reads as 0");
  }
  return 0;
}

void IntKey::Set(int v) const { Store().SetInt(name_, v); }

int IntKey::Add(int delta) const {
  const long long floor = kind_ == Kind::Count ? 0 : std::numeric_limits<int>::min();
  // Starting from Get makes a damaged count of -5 plus 3 give 3, not -2. The wider type holds the
  // sum of two ints without overflow, so the clamp sees the true result: a count of 10 with delta
  // -15 sums to -5 and is stored as 0.
  const long long sum = static_cast<long long>(Get()) + delta;
  const int v = static_cast<int>(std::clamp<long long>(sum, floor, std::numeric_limits<int>::max()));
  Store().SetInt(name_, v);
  return v;
}

float FloatKey::Get() const { return Store().GetFloat(name_, default_); }
void FloatKey::Set(float v) const { Store().SetFloat(name_, v); }
float FloatKey::Add(float delta) const {
  const float v = Store().GetFloat(name_, default_) + delta;
  Store().SetFloat(name_, v);
  return v;
}

std::string StringKey::Get() const { return Store().GetString(name_, default_); }
void StringKey::Set(const std::string& v) const { Store().SetString(name_, v); }

IntKey Gold() { return {"Gold", 0, IntKey::Kind::Count}; }
IntKey Diamond() { return {"Diamond", 0, IntKey::Kind::Count}; }
StringKey Nickname() { return {"Nickname"}; }
IntKey Music() { return {"Music", 1}; }
IntKey Sound() { return {"Sound", 1}; }
IntKey ColourPalette() { return {"ColourPalette"}; }
IntKey Tutorial() { return {"Tutorial"}; }
IntKey FirstLoadingComplete() { return {"first_loading_complete"}; }
IntKey FirstLogin() { return {"First_Login"}; }
IntKey NoAds() { return {"NoAds"}; }
IntKey Subscription() { return {"Subscription"}; }
IntKey ConsentVersion() { return {"ConsentVersion"}; }
IntKey ConsentAnalytics() { return {"ConsentAnalytics"}; }
IntKey ConsentAds() { return {"ConsentAds"}; }
StringKey NotiAccepted() { return {"NotiAccepted"}; }
StringKey TimeOffline() { return {"Time offline"}; }
FloatKey RenderScale() { return {"RenderScale", 0.0f}; }
StringKey TimeSpinFree() { return {"TimeSpinFree"}; }
IntKey AccumulateReward() { return {"AccumulateReward"}; }
IntKey WinCount() { return {"WinCount", 0, IntKey::Kind::Count}; }
FloatKey WinReward() { return {"WinReward"}; }
IntKey WinRewardLv() { return {"WinRewardLv", 2}; }

IntKey Use(int type, int defaultValue) { return {"Use_" + std::to_string(type), defaultValue}; }
// The second underscore keeps the two numbers apart: type 1, index 12 gives "Buy_1_12", while type
// 11, index 2 gives "Buy_11_2".
IntKey Buy(int type, int index) { return {"Buy_" + std::to_string(type) + "_" + std::to_string(index)}; }
IntKey UnlockMode(int mode) { return {"UnlockMode" + std::to_string(mode)}; }
IntKey WinMode(int mode) { return {"WinMode" + std::to_string(mode), 0, IntKey::Kind::Count}; }
IntKey LoseMode(int mode) { return {"LoseMode" + std::to_string(mode), 0, IntKey::Kind::Count}; }

namespace {

// Checks the range from..to, with to excluded and cut to the string's length. An empty range is
// false, which is why a bare prefix such as "Use_" is not a key.
bool AllDigits(const std::string& s, size_t from = 0, size_t to = std::string::npos) {
  to = std::min(to, s.size());
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "Prefix" followed by decimal digits only.
bool Numbered(const std::string& s, const std::string& prefix) {
  return StartsWith(s, prefix) && AllDigits(s, prefix.size());
}

}  // namespace

std::optional<KeyType> TypeOfKey(const std::string& name) {
  for (const IntKey& k : {Gold(), Diamond(), Music(), Sound(), ColourPalette(), Tutorial(), FirstLoadingComplete(),
                          FirstLogin(), NoAds(), Subscription(), AccumulateReward(), WinCount(), WinRewardLv()})
    if (k.Name() == name) return KeyType::Int;
  if (name == WinReward().Name() || name == RenderScale().Name()) return KeyType::Float;
  for (const StringKey& k : {Nickname(), NotiAccepted(), TimeOffline(), TimeSpinFree()})
    if (k.Name() == name) return KeyType::String;
  if (Numbered(name, "Use_") || Numbered(name, "UnlockMode") || Numbered(name, "WinMode") || Numbered(name, "LoseMode"))
    return KeyType::Int;
  if (StartsWith(name, "Buy_")) {
    // Position 4 is just past "Buy_". In "Buy_1_12" the separator is at 5, leaving "1" and "12";
    // "Buy_1_2_3" fails because its second part would be "2_3".
    const size_t sep = name.find('_', 4);
    if (sep != std::string::npos && AllDigits(name, 4, sep) && AllDigits(name, sep + 1)) return KeyType::Int;
  }
  return std::nullopt;
}

std::optional<KeyValue> ParseKeyValue(const std::string& arg, std::string& error) {
  // The first equals sign splits, so a string value may contain more of them: "Nickname=a=b"
  // stores "a=b".
  const size_t eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "wants KEY=VALUE, for example Diamond=5";
    return std::nullopt;
  }
  KeyValue kv;
  kv.key = arg.substr(0, eq);
  kv.text = arg.substr(eq + 1);
  const auto type = TypeOfKey(kv.key);
  if (!type) {
    error = "no saved key is named " + kv.key;
    return std::nullopt;
  }
  kv.type = *type;
  const std::string& v = kv.text;
  if (kv.type == KeyType::Int) {
    const size_t digits = !v.empty() && v[0] == '-' ? 1 : 0;
    char* end = nullptr;
    errno = 0;
    // strtol alone would accept leading spaces or a plus sign, so the shape is checked first. When
    // that check fails, end stays null and the test below refuses the value; errno and the range
    // test catch numbers too large for an int.
    const long n = AllDigits(v, digits) && v.size() <= 12 ? std::strtol(v.c_str(), &end, 10) : 0;
    if (!end || *end != '\0' || errno != 0 || n < INT32_MIN || n > INT32_MAX) {
      error = kv.key + " holds a whole number, not \"" + v + "\"";
      return std::nullopt;
    }
    kv.intValue = static_cast<int>(n);
  } else if (kv.type == KeyType::Float) {
    char* end = nullptr;
    errno = 0;
    // The character list keeps out forms strtof would take, such as "inf", "nan" and hexadecimal.
    // Malformed text like "1e" gets through here, but leaves end short of the terminator and is
    // refused below.
    const bool plain = !v.empty() && v.find_first_not_of("0123456789.-eE+") == std::string::npos;
    const float f = plain ? std::strtof(v.c_str(), &end) : 0.0f;
    if (!plain || !end || *end != '\0' || errno != 0 || !std::isfinite(f)) {
      error = kv.key + " holds a number, not \"" + v + "\"";
      return std::nullopt;
    }
    kv.floatValue = f;
  }
  return kv;
}

// Trusts kv.type and checks nothing again, so kv should come from ParseKeyValue.
void Apply(const KeyValue& kv) {
  switch (kv.type) {
    case KeyType::Int:
      Store().SetInt(kv.key, kv.intValue);
      break;
    case KeyType::Float:
      Store().SetFloat(kv.key, kv.floatValue);
      break;
    case KeyType::String:
      Store().SetString(kv.key, kv.text);
      break;
  }
}

}  // namespace prefs
