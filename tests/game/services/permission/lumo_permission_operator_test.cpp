// Runtime-permission requests on a simulated Android device: the state codes before and
// after asking, the answer remembered under the type's name, the wait for the system
// dialog, and the fire-and-forget requests by flag.
#include "game/services/permission/lumo_permission_operator.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "game/services/permission/lumo_permission_announce_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::AndroidBridge;
using Lumora::Util::DeviceProfile;
using Lumora::Util::LumoPermissionDefine;
using Lumora::Util::PermissionProfile;
using Lumora::Util::PermissionState;
using Lumora::Util::SimulatedAndroidDevice;

constexpr const char* kCamera = "android.permission.CAMERA";

class PermissionOperatorTest : public testing_support::GameTest {
 protected:
  // The bridge and the focus flag are global, so a test that ends early, for instance with the
  // focus still taken away, must not leave them to the next one.
  void TearDown() override {
    AndroidBridge::Install(nullptr);
    engine::Application::SetFocused(true);
    GameTest::TearDown();
  }
  // Installs a fresh phone and returns a reference to it. The bridge owns the device, so the
  // reference is good until another device is installed or TearDown removes this one. The counter
  // gives each phone of a test its own answers file, so an answer given on one is not remembered
  // by the next.
  SimulatedAndroidDevice& UseDevice(std::map<std::string, PermissionProfile> permissions) {
    DeviceProfile profile;
    profile.name = "test_phone";
    profile.country = "KR";
    profile.language = "ko";
    profile.permissions = std::move(permissions);
    auto device = std::make_unique<SimulatedAndroidDevice>(
        profile, data.path() / ("answers" + std::to_string(devices++) + ".json"));
    SimulatedAndroidDevice& live = *device;
    AndroidBridge::Install(std::move(device));
    return live;
  }
  // Runs a request on the operator to its end; false when it has not ended in `frames`.
  bool Request(PermissionType type, int frames = 60) {
    auto* host = LumoPermissionOperator::Instance();
    // The handle is polled frame by frame, so a request that hangs gives false after `frames`
    // steps instead of blocking the test run.
    engine::RoutineHandle h =
        host->StartRoutine(LumoPermissionOperator::corPermissionRequest(type));
    for (int i = 0; i < frames && h.IsRunning(); ++i) Step();
    return !h.IsRunning();
  }
  int devices = 0;
};

// The codes are 0 for refused, 1 for granted and 2 for not asked yet. A device entry pairs the
// state before asking with the answer the user will give, so {ShouldAsk, Denied} reads 2 before
// the request, then stores 0 and reads 0.
TEST_F(PermissionOperatorTest, StateCodesBeforeAndAfterAsking) {
  struct Case {
    const char* what;
    PermissionProfile device;
    int before, stored, after;
  };
  const Case cases[] = {
      {"refused", {PermissionState::ShouldAsk, PermissionState::Denied}, 2, 0, 0},
      {"allowed", {PermissionState::ShouldAsk, PermissionState::Granted}, 2, 1, 1},
      {"already granted", {PermissionState::Granted, PermissionState::Denied}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the answer of the case before. The default of -1 used below keeps a missing key
    // apart from a stored 0, which means refused.
    engine::Prefs::DeleteKey("Camera");
    auto& device = UseDevice({{kCamera, c.device}});
    EXPECT_EQ(LumoPermissionOperator::CheckPermission(PermissionType::Camera), c.before);
    ASSERT_TRUE(Request(PermissionType::Camera));
    EXPECT_EQ(engine::Prefs::GetInt("Camera", -1), c.stored);
    EXPECT_EQ(LumoPermissionOperator::CheckPermission(PermissionType::Camera), c.after);
    // A granted permission is not asked for again.
    EXPECT_EQ(device.requests().size(), c.before == 1 ? 0u : 1u);
  }
}

TEST_F(PermissionOperatorTest, RequestWaitsUntilTheSystemDialogGivesTheFocusBack) {
  UseDevice({{"android.permission.RECORD_AUDIO",
              {PermissionState::ShouldAsk, PermissionState::Granted}}});
  // Taken away before the routine starts, so the request finds the focus gone from its first
  // frame.
  engine::Application::SetFocused(false);  // the system dialog is up
  auto* host = LumoPermissionOperator::Instance();
  engine::RoutineHandle h =
      host->StartRoutine(LumoPermissionOperator::corPermissionRequest(PermissionType::Mic));
  // Thirty frames without focus must neither end the routine nor store an answer. Two frames after
  // the focus returns it has to be done.
  Step(30);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_FALSE(engine::Prefs::HasKey("Mic"));
  engine::Application::SetFocused(true);
  Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(engine::Prefs::GetInt("Mic", -1), 1);
}

TEST_F(PermissionOperatorTest, OperatorLivesOnOneObjectAcrossScenes) {
  LoadScene("MainScene");
  Step();
  auto* first = LumoPermissionOperator::Instance();
  ASSERT_EQ(first->gameObject().name(), "PermissionObj");
  LoadScene("PizzaScene");
  Step();
  // The same pointer after a scene change means that the object outlived the load. The count below
  // also rules out a second PermissionObj made along the way.
  EXPECT_EQ(LumoPermissionOperator::Instance(), first);
  int objects = 0;
  game().world().ForEachObject([&](engine::GameObject& o) {
    if (o.name() == "PermissionObj") ++objects;
  });
  EXPECT_EQ(objects, 1);
}

// With no device installed, a check gives 1 and a request still stores that 1. ATT differs on a
// device: it counts as granted, but its request asks nothing and leaves no key behind.
TEST_F(PermissionOperatorTest, WithoutAndroidEverythingIsGrantedAndATTAsksNothing) {
  EXPECT_EQ(LumoPermissionOperator::CheckPermission(PermissionType::Storage), 1);
  ASSERT_TRUE(Request(PermissionType::Storage));
  EXPECT_EQ(engine::Prefs::GetInt("Storage", -1), 1);

  auto& device = UseDevice({});
  EXPECT_EQ(LumoPermissionOperator::CheckPermission(PermissionType::ATT), 1);
  ASSERT_TRUE(Request(PermissionType::ATT));
  EXPECT_TRUE(device.requests().empty());
  EXPECT_FALSE(engine::Prefs::HasKey("ATT"));
}

// Of the seven flags, Notification, DeviceConnect and Network lead to no request. The iOS call is
// made for each flag as well, and any request from it would show up as an extra entry in the list.
TEST_F(PermissionOperatorTest, AnnounceManagerAsksForTheFlagsWithAnAndroidPermission) {
  auto& device = UseDevice({});
  using Lumora::Util::LumoPermissionAnnounceManager;
  for (auto flag :
       {LumoPermissionDefine::Camera, LumoPermissionDefine::Mic, LumoPermissionDefine::StorageWrite,
        LumoPermissionDefine::StorageRead, LumoPermissionDefine::Notification,
        LumoPermissionDefine::DeviceConnect, LumoPermissionDefine::Network}) {
    LumoPermissionAnnounceManager::RequestPermissionAndroid(flag);
    LumoPermissionAnnounceManager::RequestPermissionIOS(flag);
  }
  // The requests are fire-and-forget and give back no handle to wait on, so a few frames pass
  // before the device's list is read. The order expected is the order of the flags.
  Step(3);
  std::vector<std::string> asked;
  for (const auto& r : device.requests()) asked.push_back(r.permission);
  EXPECT_EQ(asked, (std::vector<std::string>{"android.permission.CAMERA",
                                             "android.permission.RECORD_AUDIO",
                                             "android.permission.WRITE_EXTERNAL_STORAGE",
                                             "android.permission.READ_EXTERNAL_STORAGE"}));
}

}  // namespace
