#include "engine/ui/back_handler.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

struct BackHandlerStack {
  std::vector<Ref<BackHandler>> handlers;  // oldest first
};

std::vector<Ref<BackHandler>>& Handlers() {
  auto& handlers = RunState<BackHandlerStack>().handlers;
  // A handler whose object went without a disable hook (a run torn down) is dropped here.
  std::erase_if(handlers, [](const Ref<BackHandler>& h) { return !h; });
  return handlers;
}

// Destroyed this frame, itself or with an ancestor: it is gone as far as the key goes.
bool BeingDestroyed(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->isDestroyRequested()) return true;
  return false;
}

}  // namespace

void BackHandler::OnEnable() {
  auto& handlers = Handlers();
  std::erase(handlers, Ref<BackHandler>(this));
  handlers.emplace_back(this);
}

void BackHandler::OnDisable() { std::erase(Handlers(), Ref<BackHandler>(this)); }

bool BackHandler::TakeBackKey() {
  const auto& handlers = Handlers();
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    if (BeingDestroyed((*it)->gameObject())) continue;
    // A copy: the action usually hides or destroys its popup, which edits the stack.
    const std::function<void()> action = (*it)->onBack;
    if (action) action();
    return true;
  }
  return false;
}

std::size_t BackHandler::Standing() { return Handlers().size(); }

}  // namespace engine
