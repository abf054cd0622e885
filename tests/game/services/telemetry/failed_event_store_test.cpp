#include "game/services/telemetry/failed_event_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/event_log_json.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "tests/support/game_fixture.hpp"

namespace Lumora::Util {
namespace {

class FailedEventStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.Forget(); }
  void TearDown() override { store.Forget(); }

  static std::vector<LumoEventLog> Events(std::initializer_list<const char*> names) {
    std::vector<LumoEventLog> events;
    for (const char* name : names) events.emplace_back(name, "2026-12-23 10:00:00", std::nullopt);
    return events;
  }
  static std::vector<std::string> NamesOf(const std::vector<LumoEventLog>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
  }
  // What a new process would read from the file now.
  [[nodiscard]] std::vector<std::string> OnDisk() const {
    const auto read = engine::ReadWholeFile(file);
    if (read.status != engine::FileRead::Status::Read) return {};
    const auto content = ParseFailedEventFile(read.bytes);
    EXPECT_TRUE(content.ok()) << content.error;
    return NamesOf(content.events);
  }

  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "my_app_data" / "send_failed_event.json";
  FailedEventStore& store = FailedEventStore::Instance();
};

using Names = std::vector<std::string>;

TEST_F(FailedEventStoreTest, EventsAreOnDiskBeforeTheSendAndLeaveOnlyWhenDelivered) {
  const auto first = store.Begin(file, Events({"a"}));
  EXPECT_EQ(NamesOf(first.events), Names({"a"}));
  EXPECT_EQ(OnDisk(), Names({"a"}));
  store.Failed(first.id);
  EXPECT_EQ(OnDisk(), Names({"a"}));

  const auto second = store.Begin(file, Events({"b"}));
  EXPECT_EQ(NamesOf(second.events), Names({"b", "a"}));
  EXPECT_EQ(OnDisk(), Names({"b", "a"}));
  store.Delivered(second.id);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(store.Stored().empty());
}

TEST_F(FailedEventStoreTest, OverlappingSendsCarryDisjointEventsAndKeepEachOthersOnFailure) {
  store.Failed(store.Begin(file, Events({"old"})).id);
  const auto a = store.Begin(file, Events({"a"}));
  const auto b = store.Begin(file, Events({"b"}));
  EXPECT_EQ(NamesOf(a.events), Names({"a", "old"}));
  EXPECT_EQ(NamesOf(b.events), Names({"b"}));
  EXPECT_EQ(store.InFlight(), 3U);

  // Whatever order they end in, the file keeps exactly the undelivered events.
  store.Failed(b.id);
  store.Delivered(a.id);
  EXPECT_EQ(OnDisk(), Names({"b"}));
  const auto c = store.Begin(file, Events({"c"}));
  EXPECT_EQ(NamesOf(c.events), Names({"c", "b"}));
  store.Failed(c.id);
  EXPECT_EQ(OnDisk(), Names({"c", "b"}));
  EXPECT_EQ(store.InFlight(), 0U);
}

TEST_F(FailedEventStoreTest, ANewProcessFindsWhatWasInFlightWhenTheOldOneDied) {
  const auto lost = store.Begin(file, Events({"a", "b"}));
  (void)lost;
  store.Forget();  // the process died mid-send
  const auto next = store.Begin(file, Events({"c"}));
  EXPECT_EQ(NamesOf(next.events), Names({"c", "a", "b"}));
}

TEST_F(FailedEventStoreTest, StoredEventsPastTheBudgetWaitAndAnOversizedOneDoesNotBlockOthers) {
  std::vector<LumoEventLog> stored;
  stored.emplace_back("huge", "2026-12-23 10:00:00",
                      AnalyticsParams{{"blob", std::string(5000, 'x')}});
  for (const char* name : {"s1", "s2", "s3"}) stored.emplace_back(name, "t", std::nullopt);
  std::string error;
  ASSERT_TRUE(engine::WriteFileDurably(file, FailedEventFileText(stored), error)) << error;

  // Room for two small stored events: the huge one is passed over, the third waits.
  const std::size_t twoSmall = 2 * WireLogEntrySize(stored[1]);
  const auto first = store.Begin(file, Events({"new"}), twoSmall);
  EXPECT_EQ(NamesOf(first.events), Names({"new", "s1", "s2"}));
  store.Delivered(first.id);
  const auto second = store.Begin(file, {}, twoSmall);
  EXPECT_EQ(NamesOf(second.events), Names({"s3"}));
  store.Delivered(second.id);
  EXPECT_EQ(OnDisk(), Names({"huge"})) << "kept, though no send of this size carries it";
}

TEST_F(FailedEventStoreTest, AnUnreadableFileIsSetAsideWithItsBytesKept) {
  std::string error;
  ASSERT_TRUE(engine::WriteFileDurably(file, "{\"failed_event\": [ {\"na", error)) << error;
  const auto batch = store.Begin(file, Events({"a"}));
  EXPECT_EQ(NamesOf(batch.events), Names({"a"}));
  EXPECT_EQ(OnDisk(), Names({"a"}));
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("send_failed_event.json.unreadable-", 0) != 0) continue;
    ++setAside;
    EXPECT_EQ(engine::ReadWholeFile(entry.path()).bytes, "{\"failed_event\": [ {\"na");
  }
  EXPECT_EQ(setAside, 1);
}

}  // namespace
}  // namespace Lumora::Util
