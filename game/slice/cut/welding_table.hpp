#pragma once
// A hash table from small keys to ids that forgets everything in constant time, for work
// that repeats every frame: Clear() moves to a new generation instead of wiping slots, and
// the storage only grows (so once warm, lookups never allocate).
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/math.hpp"

// A position by its exact bits (with -0 taken as 0), so that copies of one vertex weld.
struct PositionKey {
  std::uint32_t x = 0, y = 0, z = 0;
  static PositionKey Of(engine::Vec3 p) { return {Bits(p.x), Bits(p.y), Bits(p.z)}; }
  bool operator==(const PositionKey&) const = default;
  [[nodiscard]] std::uint64_t Hash() const {
    std::uint64_t h = x * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ (y * 0xC2B2AE3D27D4EB4Full);
    h ^= (h >> 31) ^ (z * 0x165667B19E3779F9ull);
    return h ^ (h >> 32);
  }

 private:
  static std::uint32_t Bits(float f) { return f == 0.0f ? 0u : std::bit_cast<std::uint32_t>(f); }
};

// An edge between two vertex indices, whichever way round.
struct EdgeKey {
  std::uint64_t value = 0;
  static EdgeKey Of(std::int32_t a, std::int32_t b) {
    const auto lo = static_cast<std::uint32_t>(a < b ? a : b);
    const auto hi = static_cast<std::uint32_t>(a < b ? b : a);
    return {(static_cast<std::uint64_t>(hi) << 32) | lo};
  }
  bool operator==(const EdgeKey&) const = default;
  [[nodiscard]] std::uint64_t Hash() const {
    std::uint64_t h = value * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
  }
};

template <typename Key>
class WeldingTable {
 public:
  explicit WeldingTable(std::size_t capacity = 256) { Grow(capacity); }

  void Clear() {
    size_ = 0;
    if (++generation_ == 0) {  // wrapped: every stale slot would look live again
      slots_.assign(slots_.size(), Slot{});
      generation_ = 1;
    }
  }
  // The id stored for `key`; when there is none, stores `id` for it and returns it.
  std::int32_t FindOrAdd(const Key& key, std::int32_t id) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.Hash() & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.generation != generation_) {
        slot = {key, id, generation_};
        ++size_;
        return id;
      }
      if (slot.key == key) return slot.id;
    }
  }
  [[nodiscard]] std::size_t Size() const { return size_; }

 private:
  struct Slot {
    Key key{};
    std::int32_t id = -1;
    std::uint32_t generation = 0;
  };
  void Grow(std::size_t wanted) {
    std::size_t capacity = 16;
    while (capacity < wanted) capacity *= 2;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    const std::uint32_t live = generation_;
    generation_ = 1;
    size_ = 0;
    for (const Slot& slot : old) {
      if (slot.generation == live && live != 0) FindOrAdd(slot.key, slot.id);
    }
  }

  std::vector<Slot> slots_;
  std::uint32_t generation_ = 1;
  std::size_t size_ = 0;
};
