/*
 * Checks the static LumoNativeManager calls against two kinds of bridge. A scripted bridge shows
 * that answers and failures are passed through, and the desktop bridge is run against a temporary
 * folder of desktop entries and the engine's locale settings. The installed bridge and the
 * engine's locale are shared by the whole process, so the fixtures put them back after each test.
 * Opening a link is the one call that turns a bridge error into a plain false.
 */
#include "game/services/platform/lumo_native_manager.hpp"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/platform/native_bridge.hpp"

namespace {

using Lumora::Util::DesktopNativeBridge;
using Lumora::Util::LumoNativeManager;
using Lumora::Util::NativeBridge;
using Lumora::Util::NativeBridgeError;

// A bridge whose system answers or fails as a test tells it to.
class ScriptedBridge final : public NativeBridge {
 public:
  // Looked at on every call, so a test may set it after the bridge has been installed.
  bool fail = false;
  std::vector<std::string> installedUrls;
  std::vector<std::string> opened;

  bool HasAppForUrl(const std::string& url) override {
    FailIfAsked();
    for (const auto& installed : installedUrls)
      if (installed == url) return true;
    return false;
  }
  // Going through HasAppForUrl means the fail switch applies here too, and that only links which
  // passed the check are recorded in opened.
  void OpenUrlInApp(const std::string& url) override {
    if (!HasAppForUrl(url)) throw NativeBridgeError("no activity for " + url);
    opened.push_back(url);
  }
  // The comma operator runs FailIfAsked first and then yields the literal, so a failing bridge
  // throws before it answers.
  std::string LocaleCountryCode() override { return FailIfAsked(), "KR"; }
  std::string LocaleLanguageCode() override { return FailIfAsked(), "ko"; }
  std::string OsRelease() override { return FailIfAsked(), "13"; }

 private:
  void FailIfAsked() const {
    if (fail) throw NativeBridgeError("bridge lost");
  }
};

class NativeManagerTest : public ::testing::Test {
 protected:
  // A null bridge puts the manager back on the desktop's own answers, so no scripted bridge
  // carries over into the next test.
  void TearDown() override { LumoNativeManager::SetBridge(nullptr); }

  // Hands ownership to the manager and returns a reference for scripting it. The reference is
  // taken before the move and holds only until the bridge is replaced, at the latest in TearDown.
  ScriptedBridge& Install() {
    auto bridge = std::make_unique<ScriptedBridge>();
    ScriptedBridge& ref = *bridge;
    LumoNativeManager::SetBridge(std::move(bridge));
    return ref;
  }
};

TEST_F(NativeManagerTest, AnswersComeFromTheInstalledBridge) {
  ScriptedBridge& bridge = Install();
  bridge.installedUrls = {"pizzabox://open"};
  EXPECT_TRUE(LumoNativeManager::DetectAppInstalled("pizzabox://open"));
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalled("nobody://open"));
  EXPECT_EQ(LumoNativeManager::GetCountryCodeFromNative(), "KR");
  EXPECT_EQ(LumoNativeManager::GetLanguageCodeFromNative(), "ko");
  EXPECT_EQ(LumoNativeManager::GetOsVersion(), "13");

  EXPECT_TRUE(LumoNativeManager::DetectAppInstalledAndOpen("pizzabox://open"));
  // Marked after the successful opening, so the single warning counted below belongs to the
  // refused link.
  const std::size_t mark = engine::Log::Count();
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalledAndOpen("nobody://open"));
  EXPECT_EQ(bridge.opened, std::vector<std::string>{"pizzabox://open"});
  EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Warning, mark), 1U);
}

TEST_F(NativeManagerTest, BridgeFailuresReachCallersExceptForOpening) {
  Install().fail = true;
  EXPECT_THROW((void)LumoNativeManager::DetectAppInstalled("pizzabox://open"), NativeBridgeError);
  EXPECT_THROW((void)LumoNativeManager::GetCountryCodeFromNative(), NativeBridgeError);
  EXPECT_THROW((void)LumoNativeManager::GetLanguageCodeFromNative(), NativeBridgeError);
  EXPECT_THROW((void)LumoNativeManager::GetOsVersion(), NativeBridgeError);
  // Opening reports the lost bridge as false, whereas the four calls above let NativeBridgeError
  // through.
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalledAndOpen("pizzabox://open"));
}

class DesktopBridgeTest : public NativeManagerTest {
 protected:
  void SetUp() override {
    // The random suffix keeps test runs that share the temporary directory apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("marulo-apps-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_ / "nested");
    savedCountry_ = engine::Platform::countryCode();
    savedLanguage_ = engine::Platform::systemLanguage();
  }
  // The base version has to be called by name, because this override replaces it; it drops the
  // bridge that was reading the folder.
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    engine::Platform::SetCountryCode(savedCountry_);
    engine::Platform::SetSystemLanguage(savedLanguage_);
    NativeManagerTest::TearDown();
  }
  // The stream is a temporary, so the file is closed and complete when the statement ends. It
  // creates no folders, which is why SetUp makes "nested" beforehand.
  void Write(const std::filesystem::path& relative, const std::string& text) {
    std::ofstream(folder_ / relative) << text;
  }

  std::filesystem::path folder_;
  std::string savedCountry_;
  engine::SystemLanguage savedLanguage_{};
};

// The country code comes back in capitals whatever case it was set in, and an unknown language
// gives an empty code instead of an error.
TEST_F(DesktopBridgeTest, LocaleAndReleaseAreTheDesktopsOwn) {
  LumoNativeManager::SetBridge(nullptr);
  engine::Platform::SetCountryCode("kr");
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Korean);
  EXPECT_EQ(LumoNativeManager::GetCountryCodeFromNative(), "KR");
  EXPECT_EQ(LumoNativeManager::GetLanguageCodeFromNative(), "ko");
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Portuguese);
  EXPECT_EQ(LumoNativeManager::GetLanguageCodeFromNative(), "pt");
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Unknown);
  EXPECT_EQ(LumoNativeManager::GetLanguageCodeFromNative(), "");

  // The expected release is asked of the running system, so the test does not depend on the
  // machine it runs on.
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(LumoNativeManager::GetOsVersion(), name.release);
  EXPECT_FALSE(LumoNativeManager::GetOsVersion().empty());
}

TEST_F(DesktopBridgeTest, SchemeHandlersAreReadFromDesktopEntries) {
  // The files cover the search rules: subfolders are read, a line may end in "\r\n", a file
  // without the .desktop ending is ignored, and mimeinfo.cache counts only where a scheme names a
  // handler.
  Write("nested/pizzabox.desktop",
        "[Desktop Entry]\nName=Pizza Box\nMimeType=text/plain;x-scheme-handler/pizzabox;\r\n");
  Write("not-an-entry.txt", "MimeType=x-scheme-handler/textonly;\n");
  Write("mimeinfo.cache",
        "[MIME Cache]\nx-scheme-handler/cached=cached.desktop;\n"
        "x-scheme-handler/emptyentry=\n");
  Write("prefix.desktop", "MimeType=x-scheme-handler/pizzaboxes;\n");
  // The missing folder comes first, so the search has to step over it and still reach the real
  // one.
  LumoNativeManager::SetBridge(std::make_unique<DesktopNativeBridge>(
      std::vector<std::filesystem::path>{folder_ / "missing", folder_}));

  struct Case {
    std::string url;
    bool installed;
  };
  // Schemes match without regard to case but as whole names: "pizzaboxe" is refused although
  // "pizzaboxes" is registered. Web links count as installed with no entry at all, and "cached:x"
  // shows that the "//" is not needed.
  const std::vector<Case> cases = {
      {"pizzabox://open?a=1", true},
      {"PizzaBox://open", true},
      {"cached:x", true},
      {"https://pizza.example", true},
      {"HTTP://pizza.example", true},
      {"pizzaboxe://open", false},
      {"pizza://open", false},
      {"textonly://x", false},
      {"emptyentry://x", false},
      {"", false},
      {"no scheme", false},
      {"1bad://x", false},
      {"://x", false},
      {"x-scheme-handler/pizzabox", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LumoNativeManager::DetectAppInstalled(c.url), c.installed) << c.url;
}

TEST_F(DesktopBridgeTest, OpeningHandsOverThroughTheEngineOnlyWhenInstalled) {
  Write("pizzabox.desktop", "MimeType=x-scheme-handler/pizzabox;\n");
  LumoNativeManager::SetBridge(
      std::make_unique<DesktopNativeBridge>(std::vector<std::filesystem::path>{folder_}));
  // The engine's list of opened links may already hold some from earlier tests, so only the
  // entries past this point are compared.
  const std::size_t openedBefore = engine::Platform::openedUrls().size();

  EXPECT_TRUE(LumoNativeManager::DetectAppInstalledAndOpen("pizzabox://open"));
  EXPECT_TRUE(LumoNativeManager::DetectAppInstalledAndOpen("https://pizza.example/menu"));
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalledAndOpen("nobody://open"));

  const auto& opened = engine::Platform::openedUrls();
  ASSERT_EQ(opened.size(), openedBefore + 2);
  EXPECT_EQ(opened[openedBefore], "pizzabox://open");
  EXPECT_EQ(opened[openedBefore + 1], "https://pizza.example/menu");
}

}  // namespace
