/*
 * Supplies the scratch folder, byte-exact file access and polling that the preference tests rest
 * on. TestFolder derives its path from the running test and the process id, so it has to be
 * created inside a test body, and it deletes the folder when it goes out of scope. Stores opened
 * in it should be declared after it, so that they are destroyed, and do their last write, while
 * the folder still exists.
 */
#pragma once
// Shared by the preference store tests: a private folder per test, and whole-file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace engine::prefs_test {

class TestFolder {
 public:
  TestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("marulo-prefs-") + test->test_suite_name() + "-" + test->name() +
                       "-" + std::to_string(::getpid());
    // Parametrised tests have slashes in their names, which would create nested folders:
    // "Blocked/WriteFailureTest" becomes "Blocked_WriteFailureTest".
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears what an aborted run with the same process id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    // Without the error_code a failed removal would throw out of a destructor and end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
    return path_ / name;
  }

  // Names in the folder that start with `prefix`, sorted.
  [[nodiscard]] std::vector<std::filesystem::path> FilesStartingWith(
      const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    // directory_iterator gives no particular order.
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

// A missing file reads as an empty string, not as an error.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parent folders are not created, and a failed open goes unreported. The stream closes on return,
// so the bytes can be read at once.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Polls `condition` until it holds or `limit` passes; answers whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so it runs at least once, and once more after the
  // last sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace engine::prefs_test
