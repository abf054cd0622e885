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

}  // namespace

void BackHandler::OnEnable() {
  auto& handlers = Handlers();
  std::erase(handlers, Ref<BackHandler>(this));
  handlers.emplace_back(this);
}

void BackHandler::OnDisable() { std::erase(Handlers(), Ref<BackHandler>(this)); }

bool BackHandler::TakeBackKey() {
  auto& handlers = Handlers();
  if (handlers.empty()) return false;
  // A copy: the action usually hides or destroys its popup, which edits the stack.
  const std::function<void()> action = handlers.back()->onBack;
  if (action) action();
  return true;
}

std::size_t BackHandler::Standing() { return Handlers().size(); }

}  // namespace engine
