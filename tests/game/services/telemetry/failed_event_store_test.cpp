/*
 * Takes the store of undelivered log events through its cycle: Begin and Add put new events in and
 * give a batch with an id, Failed frees that batch for a later send, and Delivered removes it. The
 * tests compare the batches handed out with what a fresh parse of the file gives. Because the file
 * is written apart from the caller, OnDisk waits for the writer before it reads. A restart of the
 * process is played by opening an engine::RunScope, after which Instance gives another store that
 * works on the same file.
 */
#include "game/services/telemetry/failed_event_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/event_log_json.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "tests/support/game_fixture.hpp"

namespace Lumora::Util {
namespace {

// The store of the test's run on a fresh folder; a new process is a run of its own.
class FailedEventStoreTest : public ::testing::Test {
 protected:
  // The folder goes with the test: the writer must be done with it first.
  void TearDown() override { store.WaitUntilWritten(); }

  // The events share one time and have no payload, so the tests tell them apart by name and order
  // alone.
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
    store.WaitUntilWritten();
    const auto read = engine::ReadWholeFile(file);
    // A missing file gives the same empty list as a file without events, so a test that cares
    // about the difference has to ask whether the file exists.
    if (read.status != engine::FileRead::Status::Read) return {};
    const auto content = ParseFailedEventFile(read.bytes);
    EXPECT_TRUE(content.ok()) << content.error;
    return NamesOf(content.events);
  }

  testing_support::TempFolder folder;
  // Built from `folder`, so it must be declared after it.
  std::filesystem::path file = folder.path() / "my_app_data" / "send_failed_event.json";
  // Bound once, to the store of the run that is current when the fixture is built. Opening a
  // RunScope later does not rebind it, so a test can hold the old and the new store side by side.
  FailedEventStore& store = FailedEventStore::Instance();
};

using Names = std::vector<std::string>;

TEST_F(FailedEventStoreTest, EventsAreOnDiskBeforeTheSendAndLeaveOnlyWhenDelivered) {
  const auto first = store.Begin(file, Events({"a"}));
  EXPECT_EQ(NamesOf(first.events), Names({"a"}));
  EXPECT_EQ(OnDisk(), Names({"a"}));
  // The file stays as it was; what changes is that "a" is free again, which is why the next Begin
  // picks it up behind the new "b".
  store.Failed(first.id);
  EXPECT_EQ(OnDisk(), Names({"a"}));

  const auto second = store.Begin(file, Events({"b"}));
  EXPECT_EQ(NamesOf(second.events), Names({"b", "a"}));
  EXPECT_EQ(OnDisk(), Names({"b", "a"}));
  store.Delivered(second.id);
  store.WaitUntilWritten();
  // Once nothing is left to keep, the file itself is removed rather than rewritten with an empty
  // list.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(store.Stored().empty());
}

TEST_F(FailedEventStoreTest, OverlappingSendsCarryDisjointEventsAndKeepEachOthersOnFailure) {
  // "old" is stored and free when the first overlapping send starts, so that send carries it
  // along; the second finds it taken and gets its own event alone.
  store.Failed(store.Begin(file, Events({"old"})).id);
  const auto a = store.Begin(file, Events({"a"}));
  const auto b = store.Begin(file, Events({"b"}));
  EXPECT_EQ(NamesOf(a.events), Names({"a", "old"}));
  EXPECT_EQ(NamesOf(b.events), Names({"b"}));
  // Counts events, not sends: "a" and "old" in one batch plus "b" in the other make 3.
  EXPECT_EQ(store.InFlight(), 3U);

  // Whatever order they end in, the file keeps exactly the undelivered events.
  store.Failed(b.id);
  // Delivery removes the whole batch, the picked-up "old" included, and leaves the failed "b"
  // alone.
  store.Delivered(a.id);
  EXPECT_EQ(OnDisk(), Names({"b"}));
  const auto c = store.Begin(file, Events({"c"}));
  EXPECT_EQ(NamesOf(c.events), Names({"c", "b"}));
  store.Failed(c.id);
  EXPECT_EQ(OnDisk(), Names({"c", "b"}));
  EXPECT_EQ(store.InFlight(), 0U);
}

TEST_F(FailedEventStoreTest, ANewProcessFindsWhatWasInFlightWhenTheOldOneDied) {
  // This batch is ended neither by Failed nor by Delivered, so the first store still regards its
  // events as in flight.
  const auto lost = store.Begin(file, Events({"a", "b"}));
  (void)lost;  // the process dies mid-send
  engine::RunScope nextProcess;
  FailedEventStore& next = FailedEventStore::Instance();
  // Guards the premise: with the same store, "a" and "b" would still be taken and the test would
  // say nothing about a restart.
  ASSERT_NE(&next, &store);
  const auto batch = next.Begin(file, Events({"c"}));
  // The file does not hold back events that were in flight, so the new store reads both as free
  // and places them behind "c" in their old order.
  EXPECT_EQ(NamesOf(batch.events), Names({"c", "a", "b"}));
  // TearDown waits for the first store's writer, so the one of this run is waited for here, before
  // its run ends and the folder goes.
  next.WaitUntilWritten();
}

TEST_F(FailedEventStoreTest, StoredEventsPastTheBudgetWaitAndAnOversizedOneDoesNotBlockOthers) {
  std::vector<LumoEventLog> stored;
  stored.emplace_back("huge", "2026-12-23 10:00:00",
                      AnalyticsParams{{"blob", std::string(5000, 'x')}});
  for (const char* name : {"s1", "s2", "s3"}) stored.emplace_back(name, "t", std::nullopt);
  const engine::Done written = engine::WriteFileDurably(file, FailedEventFileText(stored));
  ASSERT_TRUE(written) << written.error;

  // Room for two small stored events: the huge one is passed over, the third waits.
  const std::size_t twoSmall = 2 * WireLogEntrySize(stored[1]);
  // The budget applies to the stored events: "s1" and "s2" use it up exactly, their entries being
  // of equal size, and "new" still travels with them.
  const auto first = store.Begin(file, Events({"new"}), twoSmall);
  EXPECT_EQ(NamesOf(first.events), Names({"new", "s1", "s2"}));
  store.Delivered(first.id);
  // A Begin without new events is allowed and still picks up stored ones, here the "s3" that had
  // to wait.
  const auto second = store.Begin(file, {}, twoSmall);
  EXPECT_EQ(NamesOf(second.events), Names({"s3"}));
  store.Delivered(second.id);
  EXPECT_EQ(OnDisk(), Names({"huge"})) << "kept, though no send of this size carries it";
}

// The files beside the store's that were set aside, by name.
std::vector<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The dot at the end of the prefix keeps the store's own file out, since that name ends in
    // "json".
    if (name.starts_with("send_failed_event.json.") && name.find("unreadable") != std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

TEST_F(FailedEventStoreTest, TheReadableEntriesStayAndOnlyTheUnreadableOneIsSetAside) {
  // The middle entry is valid JSON but has a number where the time's text belongs, so one entry
  // fails and not the whole file.
  const std::string text = R"({"failed_event":[)"
                           R"({"name":"good1","time":"2026-12-23 08:00:00","data":{"n":1}},)"
                           R"({"name":"broken","time":12},)"
                           R"({"name":"good2","time":"2026-12-23 08:00:01","data":null}]})";
  const engine::Done written = engine::WriteFileDurably(file, text);
  ASSERT_TRUE(written) << written.error;
  const std::size_t logStart = engine::Log::Count();

  // Open reads the file without starting a send, so the stored events can be looked at while none
  // is in flight.
  store.Open(file);
  EXPECT_EQ(NamesOf(store.Stored()), Names({"good1", "good2"}));
  EXPECT_EQ(OnDisk(), Names({"good1", "good2"})) << "the file no longer holds the broken one";
  const auto aside = SetAside(file);
  ASSERT_EQ(aside.size(), 1U);
  // What was set aside is again a failed-event file: it parses without an error and yields no
  // event, just the one unreadable entry.
  const auto kept = ParseFailedEventFile(engine::ReadWholeFile(aside[0]).bytes);
  ASSERT_TRUE(kept.ok()) << kept.error;
  EXPECT_TRUE(kept.events.empty());
  ASSERT_EQ(kept.unreadable.size(), 1U);
  EXPECT_NE(kept.unreadable[0].text.find("\"broken\""), std::string::npos);
  // Both phrases must stand in the same line, so that the count and the reason are told together.
  bool told = false;
  for (const auto& line : engine::Log::Since(logStart))
    told = told || (line.text.find("1 entries") != std::string::npos &&
                    line.text.find("no \"time\" text") != std::string::npos);
  EXPECT_TRUE(told);

  // A new process finds the file clean: nothing more is set aside.
  store.WaitUntilWritten();
  engine::RunScope nextProcess;
  FailedEventStore& next = FailedEventStore::Instance();
  next.Open(file);
  EXPECT_EQ(NamesOf(next.Stored()), Names({"good1", "good2"}));
  EXPECT_EQ(SetAside(file).size(), 1U);
}

TEST_F(FailedEventStoreTest, PastTheBoundTheOldestAreDroppedWithOneLineThatCountsThem) {
  std::vector<LumoEventLog> backlog;
  // "old0" is the newest of the backlog and the highest number the oldest, because the store keeps
  // newer events in front.
  for (std::size_t i = 0; i < FailedEventStore::kMaxStoredEvents; ++i)
    backlog.emplace_back("old" + std::to_string(i), "t", std::nullopt);
  const engine::Done written = engine::WriteFileDurably(file, FailedEventFileText(backlog));
  ASSERT_TRUE(written) << written.error;
  store.Open(file);
  ASSERT_EQ(store.Count(), FailedEventStore::kMaxStoredEvents);
  EXPECT_EQ(store.Dropped(), 0U);

  const std::size_t logStart = engine::Log::Count();
  store.Failed(store.Add(file, Events({"new1", "new2", "new3"})));
  EXPECT_EQ(store.Count(), FailedEventStore::kMaxStoredEvents);
  EXPECT_EQ(store.Dropped(), 3U);
  int lines = 0;
  // Adds 1 for a matching line and 0 otherwise; three dropped events must share one line.
  for (const auto& line : engine::Log::Since(logStart))
    lines += line.text.find("3 oldest stored events dropped") != std::string::npos;
  EXPECT_EQ(lines, 1);
  const auto onDisk = OnDisk();
  ASSERT_EQ(onDisk.size(), FailedEventStore::kMaxStoredEvents);
  EXPECT_EQ(onDisk.front(), "new1");
  // With a bound of N the backlog ends in old(N-1). Three new events in front push out old(N-1),
  // old(N-2) and old(N-3), so old(N-4) is now last.
  EXPECT_EQ(onDisk.back(), "old" + std::to_string(FailedEventStore::kMaxStoredEvents - 4));
}

TEST_F(FailedEventStoreTest, AStoreThatEndsWritesWhatItWasGivenFirst) {
  {
    // A store of its own, not the run's instance. OnDisk waits for the fixture's store and not for
    // this one, so finding all 50 times 2 events shows that the destructor finished the writes.
    FailedEventStore ending;
    for (int i = 0; i < 50; ++i) ending.Failed(ending.Add(file, Events({"a", "b"})));
  }  // as at the end of the process
  EXPECT_EQ(OnDisk().size(), 100U);
}

TEST_F(FailedEventStoreTest, AnUnreadableFileIsSetAsideWithItsBytesKept) {
  // Cut off inside an entry, so the text is not JSON at all and no single entry can be saved: the
  // whole file is set aside.
  const engine::Done written = engine::WriteFileDurably(file, "{\"failed_event\": [ {\"na");
  ASSERT_TRUE(written) << written.error;
  const auto batch = store.Begin(file, Events({"a"}));
  EXPECT_EQ(NamesOf(batch.events), Names({"a"}));
  EXPECT_EQ(OnDisk(), Names({"a"}));
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (name.rfind("send_failed_event.json.unreadable-", 0) != 0) continue;
    ++setAside;
    EXPECT_EQ(engine::ReadWholeFile(entry.path()).bytes, "{\"failed_event\": [ {\"na");
  }
  EXPECT_EQ(setAside, 1);
}

}  // namespace
}  // namespace Lumora::Util
