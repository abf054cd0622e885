// The event popups' decisions on their own: each check against the cases that decide it,
// the history entry an answer writes, the link an accepted popup opens, and the history
// file read back from what was written and from damaged text.
#include "game/services/eventpopup/event_popup_rules.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/services/eventpopup/lumo_event_popup_draw.hpp"

namespace {

using namespace Lumora::Util::EventPopup;
using engine::DateTime;
using json = nlohmann::json;

// Dereferences the parse result unchecked, so callers must pass all fourteen digits of a real
// date. Texts meant to fail parsing go into the event or the history as strings instead.
DateTime At(const char* text) { return *DateTime::ParseExact(text, "yyyyMMddHHmmss"); }

// An event that Device() passes on every check, so a test changes just the part it is about.
// update() replaces whole top-level keys: an "expose" in extra takes the place of the whole object
// here and is not merged into it, so it has to bring both its type and its value.
json January(json extra = json::object()) {
  json event{{"event_id", "jan"},
             {"start_date", "20270101000000"},
             {"end_date", "20270201000000"},
             {"language", {"ko_KR", "en"}},
             {"expose", {{"type", "times"}, {"value", 2}}}};
  event.update(extra);
  return event;
}

EventPopupDevice Device(const char* now = "20270115120000") {
  EventPopupDevice device;
  device.now = At(now);
  device.countryCode = "KR";
  device.languageCode = "ko";
  device.firstOpenTime = "20260101000000";
  device.isAppInstalled = [](const std::string& scheme) { return scheme == "kakaotalk://"; };
  return device;
}

TEST(EventPopupChecks, PeriodIsFromStartUpToButNotIncludingEnd) {
  const json event = January();
  struct Case {
    const char* now;
    bool shown;
  } cases[] = {{"20261231235959", false},
               {"20270101000000", true},
               {"20270115120000", true},
               {"20270131235959", true},
               {"20270201000000", false}};
  for (const Case& c : cases)
    EXPECT_EQ(CheckConditionPeriod(event, {}, At(c.now)), c.shown) << c.now;

  // A history entry's next time replaces the start; unparsable texts never throw.
  const EventHistoryMap later{{"jan", {"jan", "20270120000000", 1}}};
  // Noon on the 15th lies inside the event's own period but before the stored next time of the
  // 20th, so the popup waits. The next line shows that the stored moment itself already counts as
  // reached.
  EXPECT_FALSE(CheckConditionPeriod(event, later, At("20270115120000")));
  EXPECT_TRUE(CheckConditionPeriod(event, later, At("20270120000000")));
  const EventHistoryMap garbled{{"jan", {"jan", "soon", 1}}};
  EXPECT_TRUE(CheckConditionPeriod(event, garbled, At("20270115120000")));
  // The two ends fail in opposite directions: an unreadable or missing end hides the event, while
  // an unreadable start does not hold it back.
  EXPECT_FALSE(CheckConditionPeriod(January({{"end_date", "never"}}), {}, At("20270115120000")));
  EXPECT_TRUE(CheckConditionPeriod(January({{"start_date", "2027"}}), {}, At("20270115120000")));
  json noEnd = January();
  noEnd.erase("end_date");
  EXPECT_FALSE(CheckConditionPeriod(noEnd, {}, At("20270115120000")));
}

TEST(EventPopupChecks, LanguageMatchesTheFirstTwoLettersOfAnyEntry) {
  struct Case {
    // Matching is case-sensitive, so "KO" does not serve a "ko" device. An empty list hides the
    // event, unlike a missing one. "k" is too short to give two letters, and that shows the event
    // even on a device no entry names; the number 7 does not undo the match on "pt_BR".
    json languages;
    const char* device;
    bool shown;
  } cases[] = {{{"ko_KR"}, "ko", true},     {{"ko"}, "ko", true},
               {{"en", "pt"}, "ko", false}, {json::array(), "ko", false},
               {{"KO"}, "ko", false},       {{"es", "k"}, "ko", true},  // unreadable: shown
               {{"pt_BR", 7}, "pt", true}};
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    EXPECT_EQ(CheckConditionLanguage(January({{"language", c.languages}}), c.device, notes),
              c.shown)
        << c.languages.dump();
  }
  // With no language key there is no restriction, so even "es" passes, but the check leaves one
  // note about it.
  json everywhere = January();
  everywhere.erase("language");
  std::vector<std::string> notes;
  EXPECT_TRUE(CheckConditionLanguage(everywhere, "es", notes));
  EXPECT_EQ(notes.size(), 1u);
}

// The last number of a history entry is the count left. At 0 it hides "times" and "until_ok"
// events, while a "period" event ignores it. An event with no history entry has not been answered
// yet and shows.
TEST(EventPopupChecks, ExposeHidesCountedRulesAtZeroOnly) {
  const EventHistoryMap spent{{"jan", {"jan", "20270101000000", 0}}};
  const EventHistoryMap left{{"jan", {"jan", "20270101000000", 1}}};
  EXPECT_TRUE(CheckConditionExpose(January(), {}));
  EXPECT_TRUE(CheckConditionExpose(January(), left));
  EXPECT_FALSE(CheckConditionExpose(January(), spent));
  EXPECT_FALSE(
      CheckConditionExpose(January({{"expose", {{"type", "until_ok"}, {"value", 1}}}}), spent));
  EXPECT_TRUE(
      CheckConditionExpose(January({{"expose", {{"type", "period"}, {"value", 1}}}}), spent));
}

TEST(EventPopupChecks, NothingShowsInTheFirstTwoHoursOutsideTestMode) {
  EventPopupDevice device = Device("20270115120000");
  // The limit is exact to the second: from 10:00:01 to 12:00:00 is 1:59:59 and still quiet, while
  // from 10:00:00 it is two full hours and the popup may show.
  device.firstOpenTime = "20270115100001";
  EXPECT_FALSE(CheckConditionFirstOpenTime(device));
  device.firstOpenTime = "20270115100000";
  EXPECT_TRUE(CheckConditionFirstOpenTime(device));
  // One minute after the first open would normally be quiet, so the pass below can only come from
  // test mode. The flag is cleared again before the remaining cases, which would otherwise pass
  // whatever the time.
  device.firstOpenTime = "20270115115900";
  device.testMode = true;
  EXPECT_TRUE(CheckConditionFirstOpenTime(device));
  device.testMode = false;
  device.firstOpenTime.reset();  // never recorded: no quiet time
  EXPECT_TRUE(CheckConditionFirstOpenTime(device));
  device.firstOpenTime = "99991231235959";  // no overflow past the calendar's end
  EXPECT_FALSE(CheckConditionFirstOpenTime(device));
}

TEST(EventPopupChecks, CountryAndInstalledAppTargeting) {
  struct Case {
    json condition;
    bool shown;
  } cases[] = {
      {{{"allowed_country", {"KR", "JP"}}}, true},
      {{{"allowed_country", {"kr"}}}, false},
      {{{"allowed_country", {"US"}}, {"restricted_country", {"US"}}}, false},
      {{{"allowed_country", {"KR"}}, {"restricted_country", {"KR"}}}, true},
      {{{"restricted_country", {"KR"}}}, false},
      {{{"restricted_country", {"US"}}}, true},
      {{{"installed", "intalled"}, {"check_scheme", "kakaotalk://"}}, true},
      {{{"installed", "intalled"}, {"check_scheme", "line://"}}, false},
      {{{"installed", "not"}, {"check_scheme", "kakaotalk://"}}, false},
      {{{"installed", "not"}, {"check_scheme", "line://"}}, true},
      {{{"installed", "installed"}, {"check_scheme", "line://"}}, true},
      {{{"installed", "intalled"}}, true},
      {"not an object", true},
  };
  // The default device passes the period, language, expose and first-open checks, so Valid() turns
  // on the condition alone.
  for (const Case& c : cases)
    EXPECT_EQ(CheckEvent(January({{"condition", c.condition}}), {}, Device()).Valid(), c.shown)
        << c.condition.dump();
}

TEST(EventPopupChecks, EveryCheckRunsEvenAfterOneFails) {
  int asked = 0;
  EventPopupDevice device = Device("20300101000000");  // long past the end
  // The comma expression counts the call and then answers true, so the test can tell whether the
  // query was made at all.
  device.isAppInstalled = [&](const std::string&) { return ++asked, true; };
  const EventPopupChecks checks = CheckEvent(
      January({{"condition", {{"installed", "intalled"}, {"check_scheme", "kakaotalk://"}}}}), {},
      device);
  EXPECT_FALSE(checks.period);
  EXPECT_TRUE(checks.language && checks.expose && checks.firstLaunch && checks.installed);
  // The period has already failed, so a count of 1 proves that the evaluation did not stop there,
  // and also that the app is asked about just once per event.
  EXPECT_EQ(asked, 1);
  // A failing query reaches the caller, which ends the evaluation there.
  device.isAppInstalled = [](const std::string&) -> bool { throw std::runtime_error("bridge"); };
  EXPECT_THROW(
      (void)CheckEvent(January({{"condition", {{"installed", "not"}, {"check_scheme", "x://"}}}}),
                       {}, device),
      std::runtime_error);
}

TEST(EventPopupHistoryRules, EachRuleWritesItsNextTimeAndCount) {
  const DateTime now = At("20270115120000");
  struct Case {
    // "times" loses one for each answer, OK or not: 2 becomes 1, and a stored 1 becomes 0.
    // "until_ok" drops only on OK. Both come back an hour later, at 13:00. "period" keeps its 5
    // and moves to 15:00, "always" keeps its 4 and stays at now, and an event with no rule gets
    // now and 0.
    json expose;
    bool isOK;
    // The count already in the history. When set, it is used in place of the event's own value:
    // the second row starts from 1, not from 2. Without it the event's value is the start, and may
    // be a numeric string such as "3".
    std::optional<int> stored;
    const char* next;
    int value;
  } cases[] = {
      {{{"type", "times"}, {"value", 2}}, false, std::nullopt, "20270115130000", 1},
      {{{"type", "times"}, {"value", 2}}, true, 1, "20270115130000", 0},
      {{{"type", "times"}, {"value", "3"}}, true, std::nullopt, "20270115130000", 2},
      {{{"type", "until_ok"}, {"value", 1}}, false, 1, "20270115130000", 1},
      {{{"type", "until_ok"}, {"value", 1}}, true, 1, "20270115130000", 0},
      {{{"type", "period"}, {"value", 5}}, true, std::nullopt, "20270115150000", 5},
      {{{"type", "always"}, {"value", 4}}, false, std::nullopt, "20270115120000", 4},
      {nullptr, true, std::nullopt, "20270115120000", 0},
  };
  for (const Case& c : cases) {
    json event = January({{"expose", c.expose}});
    // A null in the table stands for an event with no expose key at all, so the key is removed and
    // not left in place holding null.
    if (c.expose.is_null()) event.erase("expose");
    EventHistoryMap read;
    // The stored next time is two weeks old, yet the expected times all count from now, so an
    // entry built on the old time would fail here.
    if (c.stored) read.emplace("jan", LumoEventPopupHistory("jan", "20270101000000", *c.stored));
    EXPECT_EQ(NextHistoryEntry(event, c.isOK, now, read),
              LumoEventPopupHistory("jan", c.next, c.value))
        << c.expose.dump() << " ok=" << c.isOK;
  }
}

TEST(EventPopupLinks, OnlyKnownSchemesOpenAndTheInstalledAppWinsWhenAsked) {
  const std::vector<std::string> extra{"market", "kakaotalk"};
  const auto installed = [](const std::string& s) { return s == "kakaotalk://plusfriend"; };
  using Kind = EventLinkChoice::Kind;
  struct Case {
    json event;
    std::string self;
    Kind kind;
    const char* link;
    const char* type;
  } cases[] = {
      {{{"url", "https://marulo.example/pizza"}},
       "marulo://",
       Kind::Open,
       "https://marulo.example/pizza",
       "url"},
      {{{"url", "marulo://kitchen"}}, "marulo://", Kind::SelfLink, "marulo://kitchen", ""},
      // The app's own link is told by its scheme, not by the name anywhere in it.
      {{{"url", "https://www.marulo.example/news"}},
       "marulo",
       Kind::Open,
       "https://www.marulo.example/news",
       "url"},
      {{{"url", "MARULO://runner"}}, "marulo", Kind::SelfLink, "MARULO://runner", ""},
      {{{"url", "maruloplus://x"}}, "marulo", Kind::Refused, "maruloplus://x", "url"},
      // An empty scheme of the app's own matches no link.
      {{{"url", "https://example.org"}}, "", Kind::Open, "https://example.org", "url"},
      {{{"url", "market://details?id=x"}}, "marulo", Kind::Open, "market://details?id=x", "url"},
      {{{"url", "file:///etc/passwd"}}, "marulo", Kind::Refused, "file:///etc/passwd", "url"},
      {{{"url", "javascript:alert(1)"}}, "marulo", Kind::Refused, "javascript:alert(1)", "url"},
      {{{"url", "no scheme at all"}}, "marulo", Kind::Refused, "no scheme at all", "url"},
      {{{"url", ""}}, "marulo", Kind::Nothing, "", ""},
      {{{"url", "https://example.org/"},
        {"condition", {{"check_scheme", "kakaotalk://plusfriend"}, {"run_installed_app", 1}}}},
       "marulo",
       Kind::Open,
       "kakaotalk://plusfriend",
       "scheme"},
      {{{"url", "https://example.org/"},
        {"condition", {{"check_scheme", "kakaotalk://plusfriend"}}}},
       "marulo",
       Kind::Open,
       "https://example.org/",
       "url"},
      {{{"url", "https://example.org/"},
        {"condition", {{"check_scheme", "line://"}, {"run_installed_app", true}}}},
       "marulo",
       Kind::Open,
       "https://example.org/",
       "url"},
  };
  for (const Case& c : cases) {
    const EventLinkChoice choice = ChooseEventLink(c.event, c.self, extra, installed);
    EXPECT_EQ(choice.kind, c.kind) << c.event.dump();
    EXPECT_EQ(choice.link, c.link) << c.event.dump();
    if (c.kind == Kind::Open) {
      EXPECT_EQ(choice.type, c.type) << c.event.dump();
    }
  }
  // The installed app's scheme must be one the app opens, too.
  const EventLinkChoice strange =
      ChooseEventLink({{"url", "https://example.org/"},
                       {"condition", {{"check_scheme", "evil://"}, {"run_installed_app", 1}}}},
                      "marulo", extra, [](const std::string&) { return true; });
  EXPECT_EQ(strange.kind, Kind::Refused);
}

TEST(EventPopupHistoryFile, WrittenEntriesReadBackAndBrokenOnesAreLeftOut) {
  // The negative count has to survive the round trip as it is, not be raised to 0.
  const EventHistoryMap entries{{"a", {"a", "20270115130000", 1}},
                                {"b", {"b", "20270115150000", -2}}};
  const std::string text = FormatEventHistory(entries);
  // Pins the key order as well as the indent: sorted keys would put expose_value between event_id
  // and next_time.
  EXPECT_NE(text.find("\"event_id\": \"a\",\n      \"next_time\""), std::string::npos) << text;
  const EventHistoryRead read = ParseEventHistory(text);
  EXPECT_TRUE(read.error.empty());
  EXPECT_EQ(read.entries, entries);

  // Four of the six elements are unusable: no expose_value, a numeric id, a count of 2^32 and a
  // bare string. Cut to 32 bits, 4294967296 would become 0, which means a spent event, so it has
  // to be left out instead.
  const EventHistoryRead mixed = ParseEventHistory(R"({"event_history": [
      {"event_id": "a", "next_time": "20270101000000", "expose_value": 3},
      {"event_id": "b", "next_time": "20270101000000"},
      {"event_id": 5, "next_time": "20270101000000", "expose_value": 1},
      {"event_id": "c", "next_time": "20270101000000", "expose_value": 4294967296},
      "text", {"event_id": "a", "next_time": "20270102000000", "expose_value": "2"}]})");
  EXPECT_TRUE(mixed.error.empty());
  ASSERT_EQ(mixed.entries.size(), 1u);
  EXPECT_EQ(mixed.entries.at("a"), LumoEventPopupHistory("a", "20270102000000", 2));  // later wins
  // One note for each element left out. The first "a", replaced by the later one, is not noted.
  EXPECT_EQ(mixed.notes.size(), 4u);
  // rfind from position 0 can match only at the very start, which makes this a prefix check.
  for (const std::string& note : mixed.notes)
    EXPECT_EQ(note.rfind("Make event history exception : ", 0), 0u);

  // Valid JSON of the wrong shape is an error too: an array at the top, a number for the list or a
  // missing event_history must not pass for an empty history.
  for (const char* broken : {"", "{", "[]", "{\"event_history\": 3}", "{\"other\": []}"})
    EXPECT_FALSE(ParseEventHistory(broken).error.empty()) << broken;
}

}  // namespace
