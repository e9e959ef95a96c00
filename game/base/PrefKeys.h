#pragma once
// Every saved progress key of the game, typed, with the default its readers
// use. No other code spells a key by hand. Values go straight to the
// preference store: there is no save step.
#include <optional>
#include <string>

namespace prefs {

class IntKey {
 public:
  // A count never goes below zero: a balance or a tally of wins and losses.
  enum class Kind { Value, Count };
  IntKey(std::string name, int defaultValue = 0, Kind kind = Kind::Value)
      : name_(std::move(name)), default_(defaultValue), kind_(kind) {}
  const std::string& Name() const { return name_; }
  int Default() const { return default_; }
  // A count stored below zero (a damaged store) reads as 0, with one log
  // line; the stored value stays until the next write.
  int Get() const;
  void Set(int value) const;
  // Read-modify-write in one step, from the reader's default when unset (so
  // the win-reward ladder steps from rung 2 to 3, never back to 1); returns
  // the new value. It stops at the limits of an int (and a count at 0)
  // instead of wrapping round.
  int Add(int delta) const;
  // The same key read with another default (readers differ, e.g. "Use_0").
  IntKey WithDefault(int d) const { return IntKey(name_, d, kind_); }

 private:
  std::string name_;
  int default_;
  Kind kind_;
};

class FloatKey {
 public:
  FloatKey(std::string name, float defaultValue = 0.0f) : name_(std::move(name)), default_(defaultValue) {}
  const std::string& Name() const { return name_; }
  float Get() const;
  void Set(float value) const;
  float Add(float delta) const;

 private:
  std::string name_;
  float default_;
};

class StringKey {
 public:
  StringKey(std::string name, std::string defaultValue = "")
      : name_(std::move(name)), default_(std::move(defaultValue)) {}
  const std::string& Name() const { return name_; }
  std::string Get() const;
  void Set(const std::string& value) const;

 private:
  std::string name_;
  std::string default_;
};

// Keys set while one is alive reach the store together: for changes that
// belong together (a price and what it bought, a grant and the progress it
// used up), so a killed process keeps all of them or none.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

// Item types of "Use_" and "Buy_" keys.
enum ItemType { kHat = 0, kSkin = 1, kWeapon = 2 };

// Plain keys.
IntKey Gold();
IntKey Diamond();
StringKey Nickname();
IntKey Music();                 // default 1: on
IntKey Sound();                 // default 1: on
IntKey ColourPalette();         // 0 the standard colours, 1 the colour-blind-safe ones (game/base/Palette.h)
IntKey Tutorial();              // 1 once the first-match tutorial was shown
IntKey FirstLoadingComplete();  // "first_loading_complete"
IntKey FirstLogin();            // "First_Login"
IntKey NoAds();
IntKey Subscription();
// The consent dialog's answer: the policy version it answered (0: never asked),
// and what it allows (1) or refuses (0).
IntKey ConsentVersion();
IntKey ConsentAnalytics();
IntKey ConsentAds();
// Indices of the notification records the platform accepted so far, "0,1,3";
// a refused one is pushed again at the next launch, until all are in.
StringKey NotiAccepted();
StringKey TimeOffline();  // "Time offline": whole Unix seconds as text
// "RenderScale": the 3D view's share of the screen's width and height, 0.5..1;
// 0 (the default) lets the game choose it by the frames' work time.
FloatKey RenderScale();
StringKey TimeSpinFree();   // whole Unix seconds as text; empty: a free spin is due
IntKey AccumulateReward();  // 0..20
IntKey WinCount();
FloatKey WinReward();  // percent towards the next reward skin
IntKey WinRewardLv();  // default 2

// Composed keys: a literal prefix and decimal numbers.
IntKey Use(int type, int defaultValue);  // "Use_" + type; -1 in the shop and for the hat at match start
IntKey Buy(int type, int index);         // "Buy_" + type + "_" + index
IntKey UnlockMode(int mode);             // "UnlockMode" + n
IntKey WinMode(int mode);                // "WinMode" + n
IntKey LoseMode(int mode);               // "LoseMode" + n

// What a saved key holds, by its name (plain or composed); nullopt for a
// name the game never saves, so a typo cannot seed a key nothing reads.
enum class KeyType { Int, Float, String };
std::optional<KeyType> TypeOfKey(const std::string& name);

// One "KEY=VALUE" for seeding a store by hand (development, tests, a bug
// report's set-up): the key must be one of the game's and the value of its
// type (an int's plain decimal digits with an optional minus, a finite
// float, any string). A read of a key of another type would give the
// reader's default, so a value of the wrong type is refused, never stored.
struct KeyValue {
  std::string key;
  KeyType type = KeyType::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string text;  // the value as given; the string key's value
};
std::optional<KeyValue> ParseKeyValue(const std::string& arg, std::string& error);
// Writes it to the running engine's store (a caller groups several in a Batch).
void Apply(const KeyValue& kv);

}  // namespace prefs
