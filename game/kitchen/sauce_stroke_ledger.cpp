/*
 * Keeps strokes in one list with a count of how many are on the pizza, so undo and redo only move
 * the count.
 */
#include "game/kitchen/sauce_stroke_ledger.hpp"

void SauceStrokeLedger::Painted(std::int32_t sauce) {
  // Cuts off the strokes taken back: with {0, 2} and one undone, painting 3 leaves {0, 3}.
  sauces_.resize(onPizza_);
  sauces_.push_back(sauce);
  onPizza_ = sauces_.size();
}

void SauceStrokeLedger::Undone() {
  if (onPizza_ > 0) --onPizza_;
}

void SauceStrokeLedger::Redone() {
  if (onPizza_ < sauces_.size()) ++onPizza_;
}

void SauceStrokeLedger::Clear() {
  sauces_.clear();
  onPizza_ = 0;
}

std::optional<std::int32_t> SauceStrokeLedger::NewestOnPizza() const {
  if (onPizza_ == 0) return std::nullopt;
  return sauces_[onPizza_ - 1];
}
