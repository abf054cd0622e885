#pragma once
// Every scene object and component is an Object with a process-wide id of
// {index, generation}. Weak references (Ref<T>) hold the id, never a pointer, so a
// reference to something destroyed reads as none instead of dangling.
//
// The registry of ids is the one part of the engine that is not the run's, on purpose:
// slots and their generations are shared by every run of the process, so a handle made in
// one run (a test's, a host's) reads as none in every later run, even one that reuses its
// slot. What it holds carries no fact of a run: a run's objects are all gone when its
// world ends, which leaves their slots free and their generations moved on.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] ObjectId objectId() const { return id_; }

  // Resolves an id to its live object, or nullptr once the object is gone.
  [[nodiscard]] static Object* Resolve(ObjectId id);
  [[nodiscard]] static std::size_t LiveCount();

 private:
  ObjectId id_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* object) : id_(object ? object->objectId() : ObjectId{}) {}  // NOLINT
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  [[nodiscard]] T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { id_ = {}; }
  [[nodiscard]] ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
