#pragma once
// The loading screen. Every change of scene goes through it: the caller names
// the target, the "Loading" scene shows at once, and the target is built in
// the background while a bar and a percentage show its progress. The first
// load of the process (the splash) lasts at least 7 seconds.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace eng {
struct AsyncLoad;
class Image;
class Text;
}  // namespace eng

// What the flow remembers between scenes: a module of the persistent scene,
// so it lives as long as the engine (the process) and every engine starts fresh.
struct SceneFlow final : eng::SceneModule {
  explicit SceneFlow(eng::Scene&) {}
  std::string sceneToLoad = "Home";  // the scene the loading screen loads next
  std::any args;                     // travels with that load (a match's mode)
  bool begin = false;                // the splash load has reached its ready point
};

class Loading : public eng::Component {
 public:
  eng::Text* text = nullptr;   // "Loading..." with the percentage
  eng::Image* fill = nullptr;  // the bar, fill amount 0 to 1
  eng::Node* bg = nullptr;     // the 16:9 layout, shrunk to fit wider screens
  std::shared_ptr<eng::AsyncLoad> loadingOperation;

  static constexpr float kSplashSeconds = 7.0f;

  // Stores the target and shows the loading screen at once, replacing the
  // current scene at the end of this frame. `args` reach the target's builder.
  // Without a registered "Loading" scene the target is loaded directly.
  static void LoadScene(const std::string& name, std::any args = {});
  // The flow of the running engine.
  static SceneFlow& Flow();
  // The scene a load of `name` opens: "Gameplay" becomes "GameplayNoAds" when
  // the ad controller's no_ads is on; a name with no scene falls back to "Home",
  // or to "Gameplay" while there is no home screen, with a log line.
  static std::string Resolve(const std::string& name);
  // The nearest whole number, halves to the even neighbour (42.5 -> 42, 43.5 -> 44).
  static int RoundHalfEven(float value);

  void Awake() override;
  void Start() override;

 private:
  eng::Task SplashLoad(double startTime);
  eng::Task NormalLoad();
  // Starts the held background load of the flow's target; nullptr when nothing can be loaded.
  std::shared_ptr<eng::AsyncLoad> StartLoad(const std::string& name);
  float Progress() const;  // q: the load's progress over 0.9, clamped to 0..1
  void Show(float bar, int percent);
};
