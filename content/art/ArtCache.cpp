#include "content/art/ArtCache.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace art {
namespace {

// Background scene loads may ask for assets too, so the memo is guarded.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

template <class T>
std::shared_ptr<T> Memo(std::map<std::string, std::shared_ptr<T>>& memo, const std::string& key,
                        const std::function<std::shared_ptr<T>()>& make) {
  {
    std::lock_guard<std::mutex> hold(Lock());
    auto it = memo.find(key);
    if (it != memo.end()) return it->second;
  }
  // Painted outside the lock: a picture may be made of other cached pictures.
  std::shared_ptr<T> made = make();
  std::lock_guard<std::mutex> hold(Lock());
  return memo.emplace(key, std::move(made)).first->second;
}

}  // namespace

eng::TexturePtr CachedTexture(const std::string& key, const std::function<eng::TexturePtr()>& make) {
  static std::map<std::string, eng::TexturePtr> memo;
  return Memo(memo, key, make);
}

eng::MeshPtr CachedMesh(const std::string& key, const std::function<eng::MeshPtr()>& make) {
  static std::map<std::string, eng::MeshPtr> memo;
  return Memo(memo, key, make);
}

int ValidIndex(const char* what, int index, int count) {
  const int valid = std::clamp(index, 0, std::max(0, count - 1));
  if (valid != index)
    eng::Log::Error(std::string(what) + " " + std::to_string(index) + " does not exist; showing " + what + " " +
                    std::to_string(valid) + " instead");
  return valid;
}

}  // namespace art
