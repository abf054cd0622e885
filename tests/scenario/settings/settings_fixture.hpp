#pragma once
// The main menu with its settings popup opened by a tap on the information button, and
// helpers that use the popup and its parental gate as a parent would: by tapping.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/settings/settings_popup.hpp"
#include "tests/support/game_fixture.hpp"

namespace testing_support {

class SettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Events are collected only once the analytics client's start-up check is done.
    ASSERT_TRUE(Lumora::Util::LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
    Lumora::Util::LumoAnalyticsManager::ClearRecordedEvents();
    engine::Random::Seed(20261223);
  }

  void OpenPopupIn(LanguageId language) {
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(language);
    LoadScene("MainScene");
    Step();
    TapObject("infoBtn");
    Step();  // the popup's first frame: the language menu fills itself
    ASSERT_NE(Popup(), nullptr) << "the information button opened no settings popup";
  }

  SettingsPopup* Popup() {
    auto popups = game().world().FindComponents<SettingsPopup>();
    return popups.empty() ? nullptr : popups.back();
  }
  ParentalGate* Gate() {
    auto gates = game().world().FindComponents<ParentalGate>();
    return gates.empty() ? nullptr : gates.back();
  }
  std::string TextOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text " + name + ">";
  }

  // Taps the keys of the gate in order; "e" is the eraser.
  void TapKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      TapObject(key == "e" ? "key_erase" : "key_" + key, "gate_keypad");
      Step();
    }
  }
  std::vector<std::string> AnswerKeys() {
    std::vector<std::string> keys;
    for (int digit : Gate()->question().digits()) keys.push_back(std::to_string(digit));
    return keys;
  }

  std::size_t urlsBefore = engine::Platform::openedUrls().size();
  [[nodiscard]] std::vector<std::string> UrlsOpened() const {
    const auto& all = engine::Platform::openedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(urlsBefore), all.end()};
  }
  [[nodiscard]] int TimesLogged(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::Since(logStart))
      if (line.text == text) ++n;
    return n;
  }
  // Problems logged, leaving out the event-log posts to a content server that these
  // tests do not start.
  [[nodiscard]] std::vector<engine::LogLine> Problems() const {
    std::vector<engine::LogLine> out;
    for (auto& line : ProblemsLogged())
      if (line.text.rfind("HTTP ", 0) != 0) out.push_back(line);
    return out;
  }
  std::size_t logStart = engine::Log::Count();
};

}  // namespace testing_support
