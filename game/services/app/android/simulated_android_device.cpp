/*
 * Plays an Android device from a profile, so the game's bridge calls get answers, and Java-style
 * errors, without a real system. Fixed facts come straight from the profile, while permission
 * answers, channels and notifications change as the game runs. Permission answers are loaded in
 * the constructor and written back after each request. Waiting notifications go to a file-backed
 * schedule when a notification file is given, and otherwise to a list that lasts only as long as
 * this object. Requests, sent notifications and started links are also recorded in the order they
 * happen.
 */
#include "game/services/app/android/simulated_android_device.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

// Hosts the routines by which the simulated system dialog answers on a later frame.
class SimulatedSystemDialog final : public PersistentSingleton<SimulatedSystemDialog> {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.SimulatedSystemDialog";

  // Takes the callback by value so that the suspended routine owns it; a reference could dangle
  // before the next frame.
  static engine::Routine AnswerNextFrame(std::function<void()> answer) {
    co_await engine::NextFrame{};
    answer();
  }
};

namespace {

using Json = nlohmann::json;
using engine::Log;

std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  return engine::AsciiLower(std::string_view(url).substr(0, colon));
}

}  // namespace

// intentData_ and extras_ read the member profile_, since the parameter has already been moved
// from. This relies on profile_ being declared before them, because members are initialised in
// declaration order.
SimulatedAndroidDevice::SimulatedAndroidDevice(DeviceProfile profile,
                                               std::filesystem::path permissionFile,
                                               std::filesystem::path notificationFile)
    : profile_(std::move(profile)),
      permissionFile_(std::move(permissionFile)),
      intentData_(profile_.deepLink),
      extras_(profile_.intentExtras) {
  LoadRemembered();
  if (!notificationFile.empty()) {
    // Filled only when a file is given; the notification methods test pending_ to choose between
    // the file and pendingThisRun_. Entries that are already due are taken out here and logged, so
    // they no longer count as waiting.
    pending_.emplace(std::move(notificationFile));
    for (const ScheduledReminder& shown : pending_->TakeDue(engine::DateTime::Now()))
      Log::Info("SimulatedAndroidDevice: notification " + std::to_string(shown.id) + " (" +
                shown.text + ") was shown while the game was closed");
  }
}

void SimulatedAndroidDevice::RegisterNotificationChannel(const NotificationChannel& channel) {
  // Removing before adding keeps at most one channel per id, with the newest settings.
  std::erase_if(channels_, [&](const auto& kept) { return kept.id == channel.id; });
  channels_.push_back(channel);
}

void SimulatedAndroidDevice::SendNotification(const AndroidNotification& notification,
                                              const std::string& channelId, int id) {
  // The channel must be registered first. An unknown one raises before anything is recorded or
  // scheduled.
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const auto& channel) { return channel.id == channelId; });
  if (!known)
    throw AndroidBridgeError("java.lang.IllegalArgumentException: no notification channel " +
                             channelId);
  // sent_ keeps each send, including those later replaced or cancelled. Sending id 7 twice leaves
  // two records here but one waiting notification.
  sent_.push_back({id, channelId, notification});
  ScheduledReminder entry{id, notification.fireTime, notification.title, notification.text,
                          channelId};
  if (pending_) {
    pending_->Schedule(std::move(entry));
    return;
  }
  std::erase_if(pendingThisRun_, [&](const auto& kept) { return kept.id == id; });
  pendingThisRun_.push_back(std::move(entry));
}

void SimulatedAndroidDevice::CancelNotification(int id) {
  if (pending_) {
    pending_->Cancel(id);
    return;
  }
  std::erase_if(pendingThisRun_, [&](const auto& kept) { return kept.id == id; });
}

std::vector<ScheduledReminder> SimulatedAndroidDevice::PendingNotifications() {
  if (pending_) return pending_->entries();
  // The in-memory list is in sending order, so a copy is sorted by time and the list itself stays
  // as it was.
  auto entries = pendingThisRun_;
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.time < b.time; });
  return entries;
}

void SimulatedAndroidDevice::DeliverIntent(std::optional<std::string> dataString,
                                           std::map<std::string, std::string> extras) {
  // Replaces the link and the extras together. The game sees them when it next reads its intent,
  // which LumoAndroidApplication does on resume.
  intentData_ = std::move(dataString);
  extras_ = std::move(extras);
}

// Knows two resources, both in the "android" package, and gives 0 for anything else. The height
// has an identifier only if the profile sets one, so a caller that checks for 0 avoids the error
// GetDimensionPixelSize raises.
int SimulatedAndroidDevice::GetIdentifier(const std::string& name, const std::string& defType,
                                          const std::string& defPackage) {
  if (defPackage != "android" || !profile_.hasNavigationBarResources) return 0;
  if (name == "config_showNavigationBar" && defType == "bool") return kShowNavigationBarId;
  if (name == "navigation_bar_height" && defType == "dimen" && profile_.navigationBarHeight)
    return kNavigationBarHeightId;
  return 0;
}

bool SimulatedAndroidDevice::GetBoolean(int id) {
  if (id != kShowNavigationBarId || !profile_.hasNavigationBarResources)
    throw AndroidBridgeError("android.content.res.Resources$NotFoundException: Resource ID #" +
                             std::to_string(id));
  return profile_.navigationBarShown;
}

int SimulatedAndroidDevice::GetDimensionPixelSize(int id) {
  if (id != kNavigationBarHeightId || !profile_.navigationBarHeight)
    throw AndroidBridgeError("android.content.res.Resources$NotFoundException: Resource ID #" +
                             std::to_string(id));
  return *profile_.navigationBarHeight;
}

// The one path this device has storage for is kDataDirectory. Both StatFs queries check it, so a
// wrong path raises instead of reporting made-up space.
void SimulatedAndroidDevice::RequireDataDirectory(const std::string& path) const {
  if (path != kDataDirectory)
    throw AndroidBridgeError("java.lang.IllegalArgumentException: Invalid path: " + path);
}

std::int64_t SimulatedAndroidDevice::StatFsBlockSizeLong(const std::string& path) {
  RequireDataDirectory(path);
  return profile_.blockSize;
}

std::int64_t SimulatedAndroidDevice::StatFsAvailableBlocksLong(const std::string& path) {
  RequireDataDirectory(path);
  // Whole blocks only, rounded down: 10,000 free bytes in 4096-byte blocks give 2, which a caller
  // multiplies back to 8192.
  return static_cast<std::int64_t>(profile_.freeBytes /
                                   static_cast<std::uint64_t>(profile_.blockSize));
}

// The link's scheme is lowered but the profile's entries are compared as they stand, so they match
// only when written in lower case.
std::vector<std::string> SimulatedAndroidDevice::QueryViewActivities(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  for (const auto& installed : profile_.urlSchemes)
    if (!scheme.empty() && installed == scheme) return {"simulated." + scheme + "/.ViewActivity"};
  return {};
}

void SimulatedAndroidDevice::StartViewActivity(const std::string& url) {
  // Uses the same query the game can ask beforehand, so a link reported as openable does not raise
  // here.
  if (QueryViewActivities(url).empty())
    throw AndroidBridgeError(
        "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
        "act=android.intent.action.VIEW dat=" +
        url + " }");
  // Recorded before the browser is involved; links with other schemes are only recorded.
  started_.push_back(url);
  // Web links go to the host's browser, so that a person playing the device sees them.
  const std::string scheme = SchemeOf(url);
  if (scheme == "http" || scheme == "https") engine::Platform::OpenURL(url);
}

// The name must match exactly. A profile without a test-mode class raises for any name, which
// differs from carrying the class and answering false.
bool SimulatedAndroidDevice::CallIsTestMode(const std::string& className) {
  if (!profile_.testModeClass || *profile_.testModeClass != className)
    throw AndroidBridgeError("java.lang.ClassNotFoundException: " + className);
  return profile_.testMode;
}

// An answer given earlier outranks the profile's starting state, and a permission neither of them
// knows is still to be asked. The empty name is denied before either is consulted.
PermissionState SimulatedAndroidDevice::CheckPermission(const std::string& permission) {
  if (permission.empty()) return PermissionState::Denied;
  if (const auto it = remembered_.find(permission); it != remembered_.end()) return it->second;
  if (const auto it = profile_.permissions.find(permission); it != profile_.permissions.end())
    return it->second.state;
  return PermissionState::ShouldAsk;
}

void SimulatedAndroidDevice::RequestPermission(const std::string& permission,
                                               std::function<void(PermissionState)> answered) {
  // Stays Granted for a named permission the profile does not list, so a profile needs entries
  // only for what the user should refuse or what starts in another state.
  PermissionState answer = PermissionState::Granted;
  if (permission.empty()) {
    answer = PermissionState::Denied;
  } else if (CheckPermission(permission) == PermissionState::Granted) {
    answer = PermissionState::Granted;  // the system asks nothing for a held permission
  } else if (const auto it = profile_.permissions.find(permission);
             it != profile_.permissions.end()) {
    answer = it->second.answer;
  }
  // Stored before the callback can run, so a CheckPermission made from inside it already sees the
  // new answer.
  Remember(permission, answer);
  // Owns the callback and the decided answer, since both must outlive this call when delivery
  // waits for the next frame.
  auto deliver = [answered = std::move(answered), answer] {
    if (answered) answered(answer);
  };
  // The delayed answer needs a running world to host its routine. Without one the callback runs
  // before this method returns.
  if (!engine::World::Current()) {
    Log::Warning(
        "SimulatedAndroidDevice: no running game to show the permission dialog; "
        "answered at once");
    deliver();
    return;
  }
  SimulatedSystemDialog::Instance()->StartRoutine(
      SimulatedSystemDialog::AnswerNextFrame(std::move(deliver)));
}

void SimulatedAndroidDevice::Remember(const std::string& permission, PermissionState answer) {
  // An empty name is logged as a request but gets no remembered state, as CheckPermission denies
  // it anyway. A permission denied earlier can be asked again, and the profile then gives its
  // usual answer.
  requests_.push_back({permission, answer});
  if (!permission.empty()) remembered_[permission] = answer;
  SaveRemembered();
}

// A missing file is normal and leaves the device on its profile. A file that cannot be read,
// parsed or matched to the expected shape is moved aside; a single bad entry is merely dropped and
// the rest is kept.
void SimulatedAndroidDevice::LoadRemembered() {
  if (permissionFile_.empty()) return;
  const engine::FileRead read = engine::ReadWholeFile(permissionFile_);
  if (read.status == engine::FileRead::Status::Missing) return;
  std::string problem = read.error;
  if (read.status == engine::FileRead::Status::Read) {
    const engine::JsonRead document = engine::ReadJson(read.bytes);
    const Json& root = document ? *document.value : Json::object();
    // A missing key counts as empty, so {} is a valid file. A root that is not an object gives
    // null for both values, which fails the shape test below.
    const Json states = root.is_object() ? root.value("states", Json::object()) : Json();
    const Json requests = root.is_object() ? root.value("requests", Json::array()) : Json();
    if (!document) {
      problem = document.error;
    } else if (states.is_object() && requests.is_array()) {
      for (const auto& [permission, state] : states.items()) {
        const auto parsed =
            state.is_string() ? PermissionStateFromName(state.get<std::string>()) : std::nullopt;
        if (parsed) {
          remembered_[permission] = *parsed;
        } else {
          Log::Warning("SimulatedAndroidDevice: " + permissionFile_.string() +
                       " holds an unknown state for " + permission + "; it is asked again");
        }
      }
      for (const Json& request : requests) {
        const auto answer = request.is_object() && request.value("answer", Json()).is_string()
                                ? PermissionStateFromName(request["answer"].get<std::string>())
                                : std::nullopt;
        // Entries without a readable permission and answer are left out, and so disappear from the
        // file at the next save.
        if (answer && request.value("permission", Json()).is_string())
          requests_.push_back({request["permission"].get<std::string>(), *answer});
      }
      return;
    } else {
      problem = "it is not {\"states\": {...}, \"requests\": [...]}";
    }
  }
  // Reached only when the file was unusable. Moving it away frees the path, so later answers can
  // be saved without destroying the old content.
  const auto aside = engine::MoveFileAside(permissionFile_, "broken");
  Log::Error("SimulatedAndroidDevice: the permission answers in " + permissionFile_.string() +
             " cannot be read (" + problem + "); " +
             (aside ? "kept as " + aside.value->string() : "it stays, " + aside.error) +
             ", and the device starts from its profile");
  // Never write over a file that could not be kept aside.
  if (!aside) permissionFile_.clear();
}

// Rewrites the whole file from memory, so states and requests stay in step. A failed write is
// logged and the answers still hold for this run.
void SimulatedAndroidDevice::SaveRemembered() const {
  if (permissionFile_.empty()) return;
  Json states = Json::object();
  for (const auto& [permission, state] : remembered_)
    states[permission] = std::string(PermissionStateName(state));
  Json requests = Json::array();
  for (const auto& request : requests_)
    requests.push_back({{"permission", request.permission},
                        {"answer", std::string(PermissionStateName(request.answer))}});
  const Json root = {{"states", states}, {"requests", requests}};
  if (const engine::Done saved = engine::WriteFileDurably(permissionFile_, root.dump(2) + "\n");
      !saved)
    Log::Error("SimulatedAndroidDevice: cannot remember the permission answers in " +
               permissionFile_.string() + ": " + saved.error);
}

}  // namespace Lumora::Util
