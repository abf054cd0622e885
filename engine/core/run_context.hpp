#pragma once
// Everything one run of the engine knows that is not a constant: the platform facts, the
// systems the frame reaches by name, and every state a layer above keeps for the run (the
// kitchen's run, the services' decisions, caches, flags). Each kind of state is a plain
// value type made on first use; a new run starts from a new context, so a run built after
// another sees exactly what a fresh process would.
//
//   struct CaptionState { std::string shown; };          // a layer's own state, any type
//   engine::RunState<CaptionState>().shown = "hello";    // made with CaptionState{} once
//
//   {
//     engine::RunScope run;   // a fresh context is current until `run` ends
//     ...                     // (EngineHost holds one; a test without a host may too)
//   }
//
// Promises:
// - Usage: main thread only. `Current()` is the innermost live RunScope's context, or the
//   process's own before any scope opens. A worker thread never touches a context; it hands
//   its result to the main thread.
// - Allocation: one allocation per kind of state, at its first use in a run; `Get` after
//   that indexes an array by the kind's number (no hashing) and allocates nothing, so it
//   may sit on a per-frame or per-object path.
// - Teardown: states are destroyed in the reverse order of their making. A destructor may
//   still read another state; one it reads that is already gone is made afresh and destroyed
//   after it, so teardown never reads freed memory.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class World;

namespace run_detail {
// A number for each kind of state, handed out at the kind's first use in the process. It is
// a constant in effect: a type keeps its number in every run, and runs index by it.
std::size_t NextStateKind();
template <typename T>
std::size_t StateKind() {
  static const std::size_t kind = NextStateKind();
  return kind;
}
}  // namespace run_detail

class RunContext {
 public:
  RunContext() = default;
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // The state of type T of this run, value-initialised on first use.
  template <typename T>
  [[nodiscard]] T& Get() {
    const std::size_t kind = run_detail::StateKind<T>();
    if (kind < byKind_.size() && byKind_[kind])
      return static_cast<Holder<T>*>(byKind_[kind])->value;
    // Made before it is indexed, so a state whose constructor reads another is fine.
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    holder->kind = kind;
    if (kind >= byKind_.size()) byKind_.resize(kind + 1, nullptr);
    byKind_[kind] = holder.get();
    slots_.push_back(std::move(holder));
    return value;
  }

  // The state of type T if this run has made it, else nullptr; never makes one.
  template <typename T>
  [[nodiscard]] T* Find() {
    const std::size_t kind = run_detail::StateKind<T>();
    if (kind >= byKind_.size() || !byKind_[kind]) return nullptr;
    return &static_cast<Holder<T>*>(byKind_[kind])->value;
  }

  // The run's world, which every frame, routine and object reaches (time, object creation,
  // look-ups): held here rather than as a state so that reaching it costs one load.
  [[nodiscard]] World*& world() { return world_; }

  // How many kinds of state this run has made (for tests and the inspector).
  [[nodiscard]] std::size_t size() const { return slots_.size(); }

  // Inline: run state is read on per-frame and per-routine paths.
  [[nodiscard]] static RunContext& Current() { return current_ ? *current_ : Process(); }

 private:
  friend class RunScope;
  // Destroys every state, last made first.
  void Clear();
  static RunContext& Process();

  // The innermost live scope's context, or one being torn down; nullptr: the process's.
  static inline RunContext* current_ = nullptr;

  struct Slot {
    virtual ~Slot() = default;
    std::size_t kind = 0;
  };
  template <typename T>
  struct Holder final : Slot {
    T value{};
  };

  World* world_ = nullptr;
  std::vector<Slot*> byKind_;                 // by the kind's number; nullptr: not made
  std::vector<std::unique_ptr<Slot>> slots_;  // in the order they were made
};

// Makes a fresh context current for its lifetime; the one before it is current again after.
// Scopes are meant to nest (a scope ends before the one it was opened in). One that ends
// while a scope opened inside it lives (a host replaced by a newer one before it was
// destroyed) leaves the chain without disturbing it: the innermost scope stays current and
// later looks back past the ended one, never at its freed context.
class RunScope {
 public:
  RunScope();
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

  [[nodiscard]] RunContext& context() { return context_; }

 private:
  RunContext context_;
  RunScope* outer_;            // the scope this one was opened in, or nullptr
  RunScope* inner_ = nullptr;  // the scope opened in this one, while it lives
};

// The current run's state of type T.
template <typename T>
[[nodiscard]] T& RunState() {
  return RunContext::Current().Get<T>();
}

// The T this run is using now (its world, its input system, ...): a system names itself in
// its constructor and puts back the one it found in its destructor, so systems made inside
// one run never reach another run, and a run without one reads nullptr.
template <typename T>
struct InUse {
  T* value = nullptr;
};
template <typename T>
[[nodiscard]] T*& RunCurrent() {
  return RunState<InUse<T>>().value;
}

}  // namespace engine
