// What the menu's one evaluation of the server's event popups costs the game's thread: the
// checks of every event against a history, the history file read back, and its text written,
// for lists from a handful to far more events than a server publishes.
#include <benchmark/benchmark.h>

#include <string>

#include "game/services/eventpopup/event_popup_rules.hpp"

namespace {

using namespace Lumora::Util::EventPopup;

nlohmann::json Event(std::int64_t i) {
  return {{"event_id", "event_" + std::to_string(i)},
          {"start_date", "20240101000000"},
          {"end_date", "20991231235959"},
          {"language", {"ko_KR", "en", "pt", "es"}},
          {"expose", {{"type", i % 2 ? "times" : "until_ok"}, {"value", 3}}},
          {"condition", {{"restricted_country", {"US", "JP"}}}},
          {"dialog", {{"type", "alert"}, {"title", "t"}, {"message", "m"}}},
          {"url", "https://example.org/" + std::to_string(i)}};
}

EventHistoryMap History(std::int64_t count) {
  EventHistoryMap history;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string id = "event_" + std::to_string(i);
    history.emplace(id, LumoEventPopupHistory(id, "20270115130000", 2));
  }
  return history;
}

void BM_EvaluateEventList(benchmark::State& state) {
  std::vector<nlohmann::json> events;
  for (std::int64_t i = 0; i < state.range(0); ++i) events.push_back(Event(i));
  const EventHistoryMap history = History(state.range(0));
  EventPopupDevice device;
  device.now = *engine::DateTime::FromParts(2027, 1, 15, 12);
  device.countryCode = "KR";
  device.languageCode = "ko";
  device.firstOpenTime = "20260101000000";
  for (auto _ : state) {
    int valid = 0;
    for (const auto& event : events) valid += CheckEvent(event, history, device).Valid() ? 1 : 0;
    benchmark::DoNotOptimize(valid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvaluateEventList)->Arg(4)->Arg(50)->Arg(1000);

void BM_HistoryFileRoundTrip(benchmark::State& state) {
  const EventHistoryMap history = History(state.range(0));
  for (auto _ : state) {
    const std::string text = FormatEventHistory(history);
    const EventHistoryRead read = ParseEventHistory(text);
    benchmark::DoNotOptimize(read.entries.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HistoryFileRoundTrip)->Arg(4)->Arg(50)->Arg(1000);

}  // namespace
