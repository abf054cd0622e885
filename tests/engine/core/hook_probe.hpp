#pragma once
// Small components and helpers for engine tests: they write what happens to them into a
// shared journal, so a test compares the order of hooks, updates and routine steps with
// the order a game component relies on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/time.hpp"

namespace engine_test {

using Journal = std::vector<std::string>;

// What was written since the last call; the journal starts empty again.
inline Journal Take(Journal& journal) { return std::exchange(journal, {}); }

// The number of the running frame, counted from 0 as the frame clock counts them.
inline std::string FrameTag() { return "@" + std::to_string(engine::Time::frameCount()); }

// Records every hook as "<object name>.<hook>". The journal comes in through the
// constructor because an active object runs Awake inside AddComponent.
class HookProbe : public engine::Component {
 public:
  explicit HookProbe(Journal& journal) : journal_(journal) {}

  std::function<void()> onUpdate;  // extra behaviour a test gives the probe
  std::function<void()> onAwake;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(name() + "." + what); }
  [[nodiscard]] Journal& journal() const { return journal_; }

 private:
  Journal& journal_;
};

// Writes "<name> unwound" when destroyed: a local of a routine shows that the routine's
// frame was torn down.
class UnwindProbe {
 public:
  UnwindProbe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  ~UnwindProbe() { journal_.push_back(name_ + " unwound"); }
  UnwindProbe(const UnwindProbe&) = delete;
  UnwindProbe& operator=(const UnwindProbe&) = delete;

 private:
  Journal& journal_;
  std::string name_;
};

}  // namespace engine_test
