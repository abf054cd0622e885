// The test programs' main: every test runs in a run context of its own, so a test sees what
// a fresh process would whatever ran before it, in any order. A test that builds an engine
// host gets the host's own context inside this one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/run_context.hpp"

namespace {

class FreshRunPerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    run_ = std::make_unique<engine::RunScope>();
  }
  void OnTestEnd(const testing::TestInfo&) override { run_.reset(); }

 private:
  std::unique_ptr<engine::RunScope> run_;
};

}  // namespace

int main(int argc, char** argv) {
  // Nothing a test runs may probe a host off this machine (engine/net/host_probe.hpp); the
  // game processes the tests start inherit it.
  setenv("MARULO_LOOPBACK_ONLY", "1", 1);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);
  return RUN_ALL_TESTS();
}
