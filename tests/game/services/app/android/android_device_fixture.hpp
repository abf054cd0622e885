/*
 * Writes a device profile into the test's data folder and starts the game with that file as its
 * device. A derived fixture edits the profile in its constructor, since changes made after set-up
 * no longer reach the file the game started from. Tests then steer the simulated device and
 * question the platform object through the two accessors.
 */
#pragma once
// A headless game run as a simulated Android device whose profile the test writes.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "game/services/app/lumo_application.hpp"
#include "tests/support/game_fixture.hpp"

namespace testing_support {

class AndroidDeviceTest : public GameTest {
 protected:
  using Json = nlohmann::json;

  // The tests count on these values: 8192 free bytes are exactly two blocks of 4096, the camera
  // will be granted when asked for, the microphone denied, and reading storage is already granted.
  static Json BaseProfile() {
    return Json::parse(R"({
      "country": "KR", "language": "ko", "osVersion": "14",
      "screen": {"width": 2340, "height": 1080},
      "urlSchemes": ["http", "https", "kakaotalk"],
      "freeBytes": 8192, "blockSize": 4096,
      "navigationBar": {"shown": true, "height": 126},
      "testMode": false,
      "permissions": {
        "android.permission.CAMERA": {"state": "ShouldAsk", "answer": "Granted"},
        "android.permission.RECORD_AUDIO": {"state": "ShouldAsk", "answer": "Denied"},
        "android.permission.READ_EXTERNAL_STORAGE": {"state": "Granted"}
      }})");
  }

  // Set before SetUp (in a constructor) to change the device.
  Json profile = BaseProfile();

  // The file and the option must both be in place before the base set-up starts the game. The
  // assignment replaces whatever extra options a derived constructor had set.
  void SetUp() override {
    WriteProfile();
    options.extra = {"--device", ProfilePath()};
    GameTest::SetUp();
  }

  [[nodiscard]] std::string ProfilePath() const { return (data.path() / "device.json").string(); }
  void WriteProfile() const { std::ofstream(ProfilePath()) << profile.dump(2); }

  Lumora::Util::SimulatedAndroidDevice& Device() {
    auto* device =
        dynamic_cast<Lumora::Util::SimulatedAndroidDevice*>(Lumora::Util::AndroidBridge::Current());
    if (!device) throw std::logic_error("the game does not run as the simulated device");
    return *device;
  }
  // The platform object, after the application object's first frame.
  Lumora::Util::LumoAndroidApplication& App() {
    return *Lumora::Util::LumoAndroidApplication::Instance();
  }
};

}  // namespace testing_support
