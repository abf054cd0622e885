/*
 * Keeps a running byte total under one mutex, which each Share raises by its growth and lowers by
 * its whole holding when destroyed.
 */
#include "tools/content-server/body_budget.hpp"

namespace content_server {

std::size_t BodyBudget::held() const {
  std::scoped_lock lock(mutex_);
  return held_;
}

bool BodyBudget::Take(std::size_t bytes) {
  std::scoped_lock lock(mutex_);
  // Subtracting avoids the overflow that held_ + bytes could have.
  if (bytes > most_ - held_) return false;
  held_ += bytes;
  return true;
}

void BodyBudget::Give(std::size_t bytes) {
  std::scoped_lock lock(mutex_);
  held_ -= bytes;
}

BodyBudget::Share::~Share() {
  if (bytes_ > 0) budget_->Give(bytes_);
}

bool BodyBudget::Share::GrowTo(std::size_t bytes) {
  if (bytes <= bytes_) return true;
  if (!budget_->Take(bytes - bytes_)) return false;
  bytes_ = bytes;
  return true;
}

}  // namespace content_server
