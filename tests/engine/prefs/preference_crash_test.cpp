// Kills a process with SIGKILL while it saves as fast as it can, and checks that the
// file it leaves is always one complete state it went through.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace engine {
namespace {

using prefs_test::TestFolder;

constexpr int kKeys = 12;
constexpr int kFirstSaveTimeoutMs = 10000;

std::string KeyName(int k) { return "key-" + std::to_string(k); }

// Grows with the step so that later files are large enough to need many writes.
std::string ValueAt(int step, int k) {
  std::string value = std::to_string(step) + ":" + std::to_string(k) + ":";
  for (int i = 0; i < step % 400; ++i) value += "피자";
  return value;
}

// One step sets every key and then "step"; a flush may land between two of those sets,
// so a complete state is: some first keys at step+1, the remaining keys at step.
void WriteStep(PreferenceStore& store, int step) {
  for (int k = 0; k < kKeys; ++k) store.SetString(KeyName(k), ValueAt(step, k));
  store.SetInt("step", step);
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int readyPipe) {
  PreferenceStore store(file);
  int step = store.GetInt("step", -1);
  bool told = false;
  while (true) {
    WriteStep(store, ++step);
    store.Save();
    if (!told) {
      const char ready = 'r';
      (void)::write(readyPipe, &ready, 1);
      told = true;
    }
  }
}

// Answers the step the loaded values describe, or -1 (with a failure) if they describe
// no state the writer went through.
int CompleteStep(const PreferenceStore& store) {
  const int step = store.GetInt("step", -1);
  EXPECT_GE(step, 0);
  EXPECT_EQ(store.Snapshot().size(), static_cast<std::size_t>(kKeys + 1));
  bool stillAhead = true;
  for (int k = 0; k < kKeys; ++k) {
    const std::string value = store.GetString(KeyName(k));
    if (stillAhead && value == ValueAt(step + 1, k)) continue;
    stillAhead = false;
    if (value != ValueAt(step, k)) {
      ADD_FAILURE() << KeyName(k) << " holds '" << value.substr(0, 40) << "...' at step " << step;
      return -1;
    }
  }
  return step;
}

TEST(PreferenceCrashTest, KillDuringSavesLeavesACompleteFile) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    WriteStep(store, 0);
    ASSERT_TRUE(store.Save());
  }
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int lastStep = 0;
  constexpr int kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    const int delay = delayMicroseconds(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed " + std::to_string(delay) +
                 " us after the first save");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // No store is alive here, so the child inherits a process with a single thread.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(file, ready[1]);
    }
    ::close(ready[1]);
    // Bounded, so that a writer stuck before its first save fails the test instead of
    // hanging it.
    pollfd readyWait{ready[0], POLLIN, 0};
    char byte = 0;
    const ssize_t got =
        ::poll(&readyWait, 1, kFirstSaveTimeoutMs) == 1 ? ::read(ready[0], &byte, 1) : 0;
    ::close(ready[0]);
    if (got == 1) ::usleep(static_cast<useconds_t>(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the writer did not finish its first save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::size_t logBefore = Log::Count();
    PreferenceStore reloaded(file);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error, logBefore), 0u);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, logBefore), 0u);
    const int step = CompleteStep(reloaded);
    ASSERT_GE(step, lastStep) << "the file went back to an older state";
    lastStep = step;
  }
  EXPECT_TRUE(folder.FilesStartingWith("prefs.json.unreadable-").empty());
  // Every child saved at least once, so the steps must have moved on.
  EXPECT_GE(lastStep, kRuns);
}

}  // namespace
}  // namespace engine
