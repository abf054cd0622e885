/*
 * Checks what PreferenceStore promises in normal use: values keep their exact type and content
 * across a restart, changes reach the disk without Save(), and threads can share one store. A
 * restart is played by letting one store go out of scope and opening another on the same file, so
 * the braces around the stores matter. Lost or skipped entries would show up in Snapshot() sizes
 * and in the count of logged warnings, which has to stay at zero for files the store wrote itself.
 */
#include "engine/prefs/preference_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace engine {
namespace {

using prefs_test::TestFolder;
using prefs_test::WaitUntil;
using std::chrono::milliseconds;

struct Entry {
  std::string key;
  PrefValue value;
};

// Values picked to expose a lossy text format. 0.1f and 1/3 have no exact short decimal, the float
// just above one differs from 1.0 in its last bit, and JSON has no number for infinity. The string
// with an inner NUL passes its length of 7, three bytes for each Korean letter and one for the
// NUL, or it would end after the first letter. The last entry tests a key outside ASCII that holds
// a space.
std::vector<Entry> EveryKindOfValue() {
  using Float = std::numeric_limits<float>;
  return {
      {"int.zero", {0}},
      {"int.lowest", {std::numeric_limits<int>::min()}},
      {"int.highest", {std::numeric_limits<int>::max()}},
      {"float.tenth", {0.1f}},
      {"float.third", {1.0f / 3.0f}},
      {"float.negative-zero", {-0.0f}},
      {"float.just-above-one", {std::nextafter(1.0f, 2.0f)}},
      {"float.smallest-normal", {Float::min()}},
      {"float.subnormal", {Float::denorm_min()}},
      {"float.largest", {Float::max()}},
      {"float.lowest", {Float::lowest()}},
      {"float.infinity", {Float::infinity()}},
      {"float.minus-infinity", {-Float::infinity()}},
      {"string.empty", {std::string()}},
      {"string.korean", {std::string("마루로 피자 가게에 오신 것을 환영해요!")}},
      {"string.escapes", {std::string("줄\n바꿈 \"따옴표\" \\ 탭\t")}},
      {"string.inner-nul", {std::string("앞\0뒤", 7)}},
      {"string.emoji", {std::string("🍕🧀")}},
      {"요리사 이름", {std::string("하늘")}},
  };
}

// Floats are compared by their bits so that -0.0 and 0.0 or a rounded value cannot pass.
void ExpectSameValue(const PrefValue& actual, const PrefValue& expected) {
  // Stops here on a mismatch, because std::get<float> below would throw if the actual value had
  // another type.
  ASSERT_EQ(actual.type(), expected.type());
  if (const float* f = std::get_if<float>(&expected.value)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(actual.value)),
              std::bit_cast<std::uint32_t>(*f))
        << std::get<float>(actual.value) << " vs " << *f;
  } else {
    EXPECT_EQ(actual.value, expected.value);
  }
}

// How the values get to disk: by an explicit Save(), or with no call before the store is
// destroyed.
enum class Persist { Save, Destroy };

class PreferenceRoundTripTest : public ::testing::TestWithParam<Persist> {};

TEST_P(PreferenceRoundTripTest, EveryTypeSurvivesARestart) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    for (const auto& [key, value] : EveryKindOfValue()) {
      // The variant holds one type at a time, so exactly one of these three setters runs.
      if (const int* i = std::get_if<int>(&value.value)) store.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value.value)) store.SetFloat(key, *f);
      if (const auto* s = std::get_if<std::string>(&value.value)) store.SetString(key, *s);
    }
    // Kept out of the list because NaN does not equal itself and its bits need not survive. It
    // accounts for the `+ 1` in the size check below.
    store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    // In the Destroy case nothing is checked here; the values must be on disk once this scope has
    // closed.
    if (GetParam() == Persist::Save) {
      ASSERT_TRUE(store.Save());
      ASSERT_TRUE(std::filesystem::exists(file));
    }
  }

  const std::size_t logBefore = Log::Count();
  PreferenceStore restarted(file);
  // A skipped entry would log a warning, so zero means that each value was written in a form the
  // loader accepts.
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, logBefore), 0u);
  const auto values = restarted.Snapshot();
  EXPECT_EQ(values.size(), EveryKindOfValue().size() + 1);
  for (const auto& [key, expected] : EveryKindOfValue()) {
    SCOPED_TRACE(key);
    const auto found = values.find(key);
    ASSERT_NE(found, values.end());
    ExpectSameValue(found->second, expected);
  }
  // The default is an ordinary number, so a missing or unreadable entry would answer 1.0 and fail.
  EXPECT_TRUE(std::isnan(restarted.GetFloat("float.nan", 1.0f)));
}

INSTANTIATE_TEST_SUITE_P(Persist, PreferenceRoundTripTest,
                         ::testing::Values(Persist::Save, Persist::Destroy),
                         [](const auto& instance) {
                           return instance.param == Persist::Save ? "AfterSave" : "OnDestruction";
                         });

TEST(PreferenceStoreTest, TypedReadOfAnotherTypeAnswersTheDefault) {
  TestFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetString("volume", "loud");
  // There is no conversion between types, not even from int to float or text: a mismatch answers
  // the caller's default, as a missing key does.
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("volume", "quiet"), "loud");

  // Setting a key replaces its type along with its value, so the text is no longer there to be
  // read.
  store.SetInt("volume", 3);
  EXPECT_EQ(store.GetString("volume", "none"), "none");
  EXPECT_EQ(store.GetInt("volume", 7), 3);
  ASSERT_TRUE(store.Get("volume").has_value());
  EXPECT_EQ(store.Get("volume")->type(), PrefType::Int);

  EXPECT_FALSE(store.HasKey("never-set"));
  EXPECT_FALSE(store.Get("never-set").has_value());
  EXPECT_EQ(store.GetFloat("never-set", 2.5f), 2.5f);
}

TEST(PreferenceStoreTest, DeletionsSurviveARestart) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.SetString("also-keep", "네");
  }
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.HasKey("drop"));
    // The only change made in this scope, so a deletion alone must be enough to have the file
    // rewritten.
    store.DeleteKey("drop");
    EXPECT_FALSE(store.HasKey("drop"));
  }
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_EQ(store.GetString("also-keep"), "네");
    // The emptied store must also overwrite the file. If it treated "nothing to store" as "nothing
    // to write", the two remaining keys would return below.
    store.DeleteAll();
    EXPECT_TRUE(store.Snapshot().empty());
  }
  PreferenceStore store(file);
  EXPECT_TRUE(store.Snapshot().empty());
}

TEST(PreferenceStoreTest, ChangesReachTheFileWithinASecondWithoutSave) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  PreferenceStore store(file);
  // Opens a second store on the live file at each poll. This depends on a save replacing the file
  // in one step, because a half-written one would count as unreadable and be moved aside. The
  // default of -1 matches neither expected volume.
  const auto fileHolds = [&](int expected) {
    return PreferenceStore(file).GetInt("music-volume", -1) == expected;
  };
  // A second change after the first flush must be written too, so the flusher keeps going.
  for (int volume : {4, 9}) {
    const auto changed = std::chrono::steady_clock::now();
    store.SetInt("music-volume", volume);
    // The limit leaves half a second beyond the promised second for slow machines and for the 20
    // ms between polls.
    EXPECT_TRUE(WaitUntil([&] { return fileHolds(volume); }, milliseconds(1500)))
        << "volume " << volume << " not on disk after "
        << std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - changed)
               .count()
        << " ms";
  }
}

TEST(PreferenceStoreTest, ConcurrentChangesAndSavesLoseNothing) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  constexpr int kThreads = 4;
  constexpr int kKeysPerThread = 300;
  const std::size_t logBefore = Log::Count();
  {
    PreferenceStore store(file);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
      // `t` is captured by value, since the loop changes it while the threads run.
      writers.emplace_back([&store, t] {
        for (int k = 0; k < kKeysPerThread; ++k) {
          const std::string key = "t" + std::to_string(t) + "." + std::to_string(k);
          store.SetInt(key, k);
          // Overwrites the int just set, so the final type of every third key is string. With 300
          // keys, a thread ends up with 100 strings and 200 ints, and calls Save() six times.
          if (k % 3 == 0) store.SetString(key, "값 " + std::to_string(k));
          if (k % 50 == 0) {
            EXPECT_TRUE(store.Save());
          }
        }
      });
    }
    // Saves from this thread compete with the writers, so the file is written while values are
    // still changing.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(store.Save());
    // The threads hold a reference to the store, so they must finish before the scope destroys it.
    for (auto& writer : writers) writer.join();
  }
  PreferenceStore restarted(file);
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, logBefore), 0u);
  // 4 threads times 300 distinct keys gives 1200 entries; a lost update would make it fewer.
  ASSERT_EQ(restarted.Snapshot().size(), static_cast<std::size_t>(kThreads * kKeysPerThread));
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeysPerThread; ++k) {
      const std::string key = "t" + std::to_string(t) + "." + std::to_string(k);
      // Must follow the same rule as the writers above, or the wrong type is read.
      if (k % 3 == 0) {
        EXPECT_EQ(restarted.GetString(key), "값 " + std::to_string(k)) << key;
      } else {
        EXPECT_EQ(restarted.GetInt(key, -1), k) << key;
      }
    }
  }
}

TEST(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueKept) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetString("name", "하늘");
    const std::size_t logBefore = Log::Count();
    // 0xFF cannot occur in UTF-8. The call has to leave the old text alone instead of storing a
    // repaired one.
    store.SetString("name", "\xff\xfe broken");
    // Keys are held to the same rule: 0xC3 needs a continuation byte, and '(' is not one.
    store.SetInt("\xc3(", 1);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error, logBefore), 2u);
    EXPECT_EQ(store.GetString("name"), "하늘");
    EXPECT_EQ(store.Snapshot().size(), 1u);
    // The refused text never entered the store, so it cannot spoil a later save.
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(PreferenceStore(file).GetString("name"), "하늘");
}

}  // namespace
}  // namespace engine
