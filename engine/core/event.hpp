#pragma once
// A list of listeners a scene binds to (a button's click, a slider's change).
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }
  // Listeners added or removed while invoking take effect from the next invocation.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
