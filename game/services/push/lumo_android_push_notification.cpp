/*
 * Turns a reminder into an Android notification and passes it to the bridge. No list is kept here:
 * cancelling and listing go to the bridge as well. Adding and removing throw without a bridge,
 * while listing answers with an empty list.
 */
#include "game/services/push/lumo_android_push_notification.hpp"

#include "engine/core/log.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/platform/term_text.hpp"

namespace Lumora::Util {
namespace {

AndroidBridge& Bridge() {
  AndroidBridge* bridge = AndroidBridge::Current();
  if (!bridge) throw AndroidBridgeError("the game does not run on an Android device");
  return *bridge;
}

}  // namespace

NotificationChannel LumoAndroidPushNotification::DefaultChannel() {
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Marulo";
  channel.description = "Marulo";
  return channel;
}

engine::Routine LumoAndroidPushNotification::CorCheckPushNotificationPermission() {
  co_await engine::NextFrame();
}

// The flag changes nothing here; both values report success.
bool LumoAndroidPushNotification::InitPushNotificationModule(bool /*isEnalbe*/) { return true; }

void LumoAndroidPushNotification::AddPushNotification(int id, const engine::DateTime& date,
                                                      const std::string& msg) {
  // Logged before the bridge is fetched, so the attempt shows in the log even when Bridge()
  // throws.
  engine::Log::Info("Android Add Local Push : " + std::to_string(id) + "--" +
                    date.Format(kReminderTimeFormat).value_or("") + " ---" + msg);
  AndroidBridge& bridge = Bridge();
  // Since Android 8 a notification needs an existing channel to appear, so the channel is
  // registered ahead of each send.
  bridge.RegisterNotificationChannel(DefaultChannel());
  AndroidNotification notification;
  notification.title = TermText::Get("App_Name");
  notification.text = msg;
  notification.smallIcon = "icon_small";
  notification.largeIcon = "icon_large";
  // Parts run from 0 to 1: 0.478 is about 122 of 255, and 0.16 about 41.
  notification.color = {1.0f, 0.478f, 0.16f, 1.0f};
  notification.fireTime = date;
  bridge.SendNotification(notification, kChannelId, id);
}

void LumoAndroidPushNotification::RemovePushNotification(int id) {
  Bridge().CancelNotification(id);
}

std::vector<ScheduledReminder> LumoAndroidPushNotification::ScheduledNotifications() {
  AndroidBridge* bridge = AndroidBridge::Current();
  return bridge ? bridge->PendingNotifications() : std::vector<ScheduledReminder>{};
}

}  // namespace Lumora::Util
