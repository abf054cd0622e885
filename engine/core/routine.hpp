#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the world once per
// frame. A routine never outlives its host: the world destroys its frame (unwinding its
// locals) when the host is deactivated or destroyed, or when it is stopped by handle.
//
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   handle = StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/object.hpp"

namespace engine {

struct RoutineId {
  std::uint32_t index = 0;
  std::uint64_t generation = 0;  // 0: none
  bool operator==(const RoutineId&) const = default;
};

class Scheduler;
template <typename Awaiter>
class StopAware;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId id;
    ObjectId host;
    std::exception_ptr failure;
    // Stopped while on the stack (it switched off its own host, say): it must not go past
    // its next wait, whatever that wait is.
    bool stopRequested = false;
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
    template <typename Awaiter>
    StopAware<Awaiter> await_transform(Awaiter&& awaiter) noexcept {
      return StopAware<Awaiter>(awaiter, *this);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await Other()` inside a routine starts Other on the same host and waits for it.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Wraps every wait of a routine: a routine stopped while running suspends at its next wait
// and is ended there, even when the wait itself would go straight on.
template <typename Awaiter>
class StopAware {
 public:
  StopAware(std::remove_reference_t<Awaiter>& inner, Routine::promise_type& promise)
      : inner_(inner), promise_(promise) {}
  bool await_ready() { return !promise_.stopRequested && inner_.await_ready(); }
  bool await_suspend(Routine::Handle caller) {
    if (promise_.stopRequested) return true;
    if constexpr (std::is_void_v<decltype(inner_.await_suspend(caller))>) {
      inner_.await_suspend(caller);
      return true;
    } else {
      // The wait may have stopped the caller (a routine it started switched the host off).
      return inner_.await_suspend(caller) || promise_.stopRequested;
    }
  }
  decltype(auto) await_resume() { return inner_.await_resume(); }

 private:
  std::remove_reference_t<Awaiter>& inner_;  // lives in the co_await expression
  Routine::promise_type& promise_;
};

// A started routine. Reads as not running once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(RoutineId id) : id_(id) {}
  [[nodiscard]] bool IsRunning() const;
  [[nodiscard]] RoutineId id() const { return id_; }
  explicit operator bool() const { return IsRunning(); }
  void reset() { id_ = {}; }

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle caller) const;
  void await_resume() const noexcept {}

 private:
  RoutineId id_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct RealSeconds {
  explicit RealSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

namespace detail {
void WaitCondition(Routine::Handle h, void* context, bool (*test)(void*));
}

// Waits until `predicate()` holds (checked once per frame); goes on at once if it holds.
//
// g++ 12 destroys a lambda written inside a co_await operand a second time, at a wrong
// address: such a lambda may capture only references, pointers and plain values. A lambda
// that owns something (a shared_ptr, a string) is made first, as a named local or inside
// a function that returns the awaiter (as UntilDone does), and then awaited.
template <typename F>
struct Until {
  explicit Until(F f) : predicate(std::move(f)) {}
  F predicate;
  bool await_ready() { return static_cast<bool>(predicate()); }
  void await_suspend(Routine::Handle h) {
    detail::WaitCondition(h, this, [](void* self) {
      return static_cast<bool>(static_cast<Until*>(self)->predicate());
    });
  }
  void await_resume() const noexcept {}
};

// Waits while `predicate()` holds.
template <typename F>
struct While {
  explicit While(F f) : predicate(std::move(f)) {}
  F predicate;
  bool await_ready() { return !static_cast<bool>(predicate()); }
  void await_suspend(Routine::Handle h) {
    detail::WaitCondition(h, this, [](void* self) {
      return !static_cast<bool>(static_cast<While*>(self)->predicate());
    });
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
