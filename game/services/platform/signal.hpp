#pragma once
// A notification from a lower layer to listeners above it that it may not name: the
// services announce a change, the features that care subscribe. Each listener lives as
// long as the connection Connect returns, so a destroyed subscriber is never called.
// Used on the main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Lumora::Util {

namespace signal_detail {

struct Slot {
  virtual ~Slot() = default;
  bool connected = true;
};

}  // namespace signal_detail

// Owns one listener's subscription; destroying, resetting or moving over it disconnects.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::weak_ptr<signal_detail::Slot> slot) : slot_(std::move(slot)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : slot_(std::move(other.slot_)) {
    other.slot_.reset();
  }
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::move(other.slot_);
      other.slot_.reset();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  // The listener is not called again, even by an emission in progress; harmless when the
  // signal is already gone or the connection was never made.
  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  [[nodiscard]] bool connected() const {
    const auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<signal_detail::Slot> slot_;
};

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener, called by every later Emit until the returned connection ends.
  [[nodiscard]] ScopedConnection Connect(Listener listener) {
    Prune();
    auto slot = std::make_shared<ListenerSlot>();
    slot->listener = std::move(listener);
    slots_.push_back(slot);
    return ScopedConnection(slot);
  }

  // Calls the connected listeners in the order they connected and returns how many were
  // called; one connected during the call waits for the next Emit.
  std::size_t Emit(Args... args) {
    Prune();
    const auto snapshot = slots_;
    std::size_t called = 0;
    for (const auto& slot : snapshot) {
      if (!slot->connected) continue;
      slot->listener(args...);
      ++called;
    }
    return called;
  }

  [[nodiscard]] std::size_t listenerCount() const {
    std::size_t count = 0;
    for (const auto& slot : slots_) count += slot->connected ? 1 : 0;
    return count;
  }

 private:
  struct ListenerSlot : signal_detail::Slot {
    Listener listener;
  };

  void Prune() {
    std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
  }

  std::vector<std::shared_ptr<ListenerSlot>> slots_;
};

}  // namespace Lumora::Util
