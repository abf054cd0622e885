#pragma once
// Which sauce each painted stroke used, in the order the strokes went on, kept beside the
// paint history so that undo and redo tell which sauce is really on the pizza. The ledger
// mirrors the history's moves: a stroke painted, the newest stroke taken back, the last
// one taken back put on again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class SauceStrokeLedger {
 public:
  // A stroke that changed the pizza; any stroke taken back can no longer come again.
  void Painted(std::int32_t sauce);
  // The newest stroke on the pizza went (nothing changes when none is on it).
  void Undone();
  // The stroke taken back last came again (nothing changes when none was taken back).
  void Redone();
  void Clear();

  // The sauce of the newest stroke still on the pizza, or none when the pizza is bare.
  [[nodiscard]] std::optional<std::int32_t> NewestOnPizza() const;
  [[nodiscard]] std::size_t strokesOnPizza() const { return onPizza_; }

 private:
  std::vector<std::int32_t> sauces_;  // every stroke, oldest first; the tail was taken back
  std::size_t onPizza_ = 0;
};
