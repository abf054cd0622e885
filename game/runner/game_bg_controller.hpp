#pragma once
// The endless strip of background tiles under the runner. Each playing frame it scrolls the
// strip left by the current speed and reports the distance as the score; each time the strip
// has moved one more tile width, the left-most tile goes behind the right-most one with its
// obstacle armed again and shown with a chance of one in three. The speed grows in ramps of
// 5 over about 5 seconds while the child plays without being hit. In the gentle runner the
// ramps follow the time played, not the time passed, and stop for good once the run has
// been played for GentleRunner::kCapSeconds; a new tile's obstacle that would reach Maru too
// soon after another one stays hidden.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

class PlayerObj;

class GameBGController : public engine::Component {
 public:
  static constexpr float xFlag = 29.6f;  // tile width in local units
  static constexpr float kSpeedAnimationThreshold = 25;
  // A ramp adds one unit of speed per second it runs.
  static constexpr float kRampGrowthPerSecond = 1;

  float moveSpeed = 5;
  float increaseAmount = 5;
  float playTime = 0;
  engine::RoutineHandle speedUpRoutine;
  bool speedFlag = false;
  bool gentle = false;  // read from the parents' setting as the scene starts
  // The tiles, left-most first: a queue kept as a ring, so recycling allocates nothing.
  std::vector<engine::Ref<engine::GameObject>> bgObjs;
  engine::Ref<engine::GameObject> tailObj;
  float oldFlag = 0;
  engine::Ref<PlayerObj> playerObj;
  engine::Ref<engine::GameObject> storeObj;  // hidden at every recycle (set by the scene)

  void Awake() override;
  void Start() override;
  void Update() override;
  // One recycle of the left-most tile, then the draw of the new tail's obstacle.
  void InfiniteMove();

  [[nodiscard]] int recycleCount() const { return recycles_; }
  // Whether the gentle runner's speed has stopped growing.
  [[nodiscard]] bool speedCapped() const { return speedCapped_; }
  // The highest speed the strip can still reach: the speed itself once capped, and without
  // a cap (the gentle runner off) the speed the ramps would reach at the cap's time.
  [[nodiscard]] float TopSpeed() const;

 private:
  void SpeedCheck();
  void TryInfiniteMove();
  void UpdateHeadTailObj();
  void ObjectRandomActivate();
  [[nodiscard]] bool KeepsGentleGap(const engine::GameObject* obstacle) const;
  engine::Routine corSpeedUp();
  int recycles_ = 0;
  bool speedCapped_ = false;
};
