#pragma once
// The few facts and hand-overs the game asks of the operating system, behind one small
// interface: each platform (the desktop here, a phone later) answers them its own way.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumora::Util {

// The system refused or failed a request (no app takes a link, a query broke).
class NativeBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;

  // Whether an installed app can open `url`.
  [[nodiscard]] virtual bool HasAppForUrl(const std::string& url) = 0;
  // Hands `url` to the app that opens it; throws NativeBridgeError when none takes it.
  virtual void OpenUrlInApp(const std::string& url) = 0;
  // The locale's country code as the system gives it ("KR").
  [[nodiscard]] virtual std::string LocaleCountryCode() = 0;
  // The locale's language code ("ko").
  [[nodiscard]] virtual std::string LocaleLanguageCode() = 0;
  // The operating system's release name ("13", "6.1.0-18-amd64").
  [[nodiscard]] virtual std::string OsRelease() = 0;
};

// The desktop's answers: locale facts from the engine's platform facts, the kernel
// release, and links opened through the engine (the browser for web links). A link of
// another scheme counts as installed when a desktop entry in an applications folder
// declares itself its handler ("x-scheme-handler/<scheme>").
class DesktopNativeBridge final : public NativeBridge {
 public:
  // Applications folders from XDG_DATA_HOME and XDG_DATA_DIRS (or their defaults).
  DesktopNativeBridge();
  explicit DesktopNativeBridge(std::vector<std::filesystem::path> applicationFolders);

  [[nodiscard]] bool HasAppForUrl(const std::string& url) override;
  void OpenUrlInApp(const std::string& url) override;
  [[nodiscard]] std::string LocaleCountryCode() override;
  [[nodiscard]] std::string LocaleLanguageCode() override;
  [[nodiscard]] std::string OsRelease() override;

  [[nodiscard]] static std::vector<std::filesystem::path> DefaultApplicationFolders();

 private:
  [[nodiscard]] bool HasSchemeHandler(const std::string& scheme) const;

  std::vector<std::filesystem::path> applicationFolders_;
};

}  // namespace Lumora::Util
