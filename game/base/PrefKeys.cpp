#include "game/base/PrefKeys.h"

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"

namespace prefs {
namespace {
eng::Prefs& Store() { return eng::Engine::Current().prefs(); }
}  // namespace

Batch::Batch() { Store().BeginBatch(); }
Batch::~Batch() { Store().EndBatch(); }

int IntKey::Get() const { return Store().GetInt(name_, default_); }
void IntKey::Set(int v) const { Store().SetInt(name_, v); }
int IntKey::Add(int delta) const {
  const int v = Store().GetInt(name_, default_) + delta;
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

IntKey Gold() { return {"Gold"}; }
IntKey Diamond() { return {"Diamond"}; }
StringKey Nickname() { return {"Nickname"}; }
IntKey Music() { return {"Music", 1}; }
IntKey Sound() { return {"Sound", 1}; }
IntKey Tutorial() { return {"Tutorial"}; }
IntKey FirstLoadingComplete() { return {"first_loading_complete"}; }
IntKey FirstLogin() { return {"First_Login"}; }
IntKey NoAds() { return {"NoAds"}; }
IntKey Subscription() { return {"Subscription"}; }
StringKey TimeOffline() { return {"Time offline"}; }
FloatKey RenderScale() { return {"RenderScale", 0.0f}; }
StringKey TimeSpinFree() { return {"TimeSpinFree"}; }
IntKey AccumulateReward() { return {"AccumulateReward"}; }
IntKey WinCount() { return {"WinCount"}; }
FloatKey WinReward() { return {"WinReward"}; }
IntKey WinRewardLv() { return {"WinRewardLv", 2}; }

IntKey Use(int type, int defaultValue) { return {"Use_" + std::to_string(type), defaultValue}; }
IntKey Buy(int type, int index) { return {"Buy_" + std::to_string(type) + "_" + std::to_string(index)}; }
IntKey UnlockMode(int mode) { return {"UnlockMode" + std::to_string(mode)}; }
IntKey WinMode(int mode) { return {"WinMode" + std::to_string(mode)}; }
IntKey LoseMode(int mode) { return {"LoseMode" + std::to_string(mode)}; }

}  // namespace prefs
