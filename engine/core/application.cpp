/*
 * Each accessor reads or writes one field of a single state struct that belongs to the current
 * run, and the setters store values just as given.
 */
#include "engine/core/application.hpp"

#include <utility>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

struct ApplicationState {
  std::string version = "0.0.0";
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quitRequested = false;
  bool focused = true;
};

ApplicationState& State() { return RunState<ApplicationState>(); }

}  // namespace

// The reference points into the run's state, so a later SetVersion changes the text a caller still
// holds.
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::vSyncCount() { return State().vSyncCount; }
void Application::SetVSyncCount(int count) { State().vSyncCount = count; }
// Stops nothing by itself: the flag stays up until ResetQuit, however often it is raised.
void Application::Quit() { State().quitRequested = true; }
bool Application::isQuitRequested() { return State().quitRequested; }
void Application::ResetQuit() { State().quitRequested = false; }
bool Application::isFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }

}  // namespace engine
