#pragma once
// A cache whose entries go when no frame has used them for a while: pictures of texts
// that changed, textures of scenes left behind.
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine::sdl {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class FrameCache {
 public:
  // The entry for `key`, made by `make()` on a miss; marks it used in `frame`.
  template <typename Make>
  Value& Get(const Key& key, std::uint64_t frame, Make make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(key, Entry{make(), frame}).first;
    it->second.lastUsed = frame;
    return it->second.value;
  }
  // Drops entries last used more than `maxAge` frames before `frame`.
  void Sweep(std::uint64_t frame, std::uint64_t maxAge) {
    std::erase_if(entries_, [&](const auto& e) { return frame - e.second.lastUsed > maxAge; });
  }
  void Clear() { entries_.clear(); }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, entry] : entries_) visit(entry.value);
  }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Value value;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<Key, Entry, Hash> entries_;
};

}  // namespace engine::sdl
