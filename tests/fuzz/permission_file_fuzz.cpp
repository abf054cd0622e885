// Feeds arbitrary bytes to the simulated device as its remembered permission answers, the
// file it reads from the data folder at start: it must never throw, a file it cannot read
// is kept aside under another name (never lost, never read again), and what it did read
// must be written and read back unchanged at the next answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/app/android/device_profile.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "tests/fuzz/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Lumora::Util::DeviceProfile;
using Lumora::Util::PermissionState;
using Lumora::Util::SimulatedAndroidDevice;

constexpr const char* kAsked = "android.permission.CAMERA";

// A data folder of this process's own; in memory where there is one, since the device
// writes its answers durably at each request.
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    fs::path made = fuzz_support::ScratchFolder() / "permission";
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

std::string ReadBack(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

bool SameRequests(const SimulatedAndroidDevice& a, const SimulatedAndroidDevice& b) {
  if (a.requests().size() != b.requests().size()) return false;
  for (std::size_t i = 0; i < a.requests().size(); ++i)
    if (a.requests()[i].permission != b.requests()[i].permission ||
        a.requests()[i].answer != b.requests()[i].answer)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = DataFolder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / SimulatedAndroidDevice::kPermissionFileName;
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out << input;
  }

  SimulatedAndroidDevice first(DeviceProfile{}, file);
  const std::vector<fs::path> after = FilesIn(folder);
  const bool setAside = !fs::exists(file);
  if (setAside) {
    // Kept whole under another name, and the device starts from its profile.
    if (after.size() != 1 || ReadBack(after.front()) != input) std::abort();
    if (!first.requests().empty()) std::abort();
    if (first.CheckPermission(kAsked) != PermissionState::ShouldAsk) std::abort();
  } else if (after.size() != 1 || ReadBack(file) != input) {
    std::abort();
  }

  first.RequestPermission(kAsked, {});
  if (first.CheckPermission(kAsked) != PermissionState::Granted) std::abort();
  const std::string written = ReadBack(file);
  SimulatedAndroidDevice second(DeviceProfile{}, file);
  if (!fs::exists(file) || ReadBack(file) != written) std::abort();  // read, not set aside
  if (!SameRequests(first, second)) std::abort();
  if (second.CheckPermission(kAsked) != PermissionState::Granted) std::abort();
  return 0;
}
