#pragma once
// The parents' corner reached as a grown-up reaches it: the settings popup from the main
// menu, the parents' button, the parental gate answered on its keypad.
#include <string>

#include "engine/ui/screen_rect.hpp"
#include "game/parents/break_canvas.hpp"
#include "game/parents/parent_corner.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"

namespace testing_support {

class ParentsTest : public SettingsTest {
 protected:
  void OpenCornerIn(LanguageId language) {
    OpenPopupIn(language);
    TapObject("parentsBtn");
    Step();
    ASSERT_NE(Gate(), nullptr) << "parentsBtn showed no parental gate";
    TapKeys(AnswerKeys());
    Step();
    ASSERT_NE(Corner(), nullptr) << "the gate passed but no corner opened";
  }
  ParentCorner* Corner() {
    auto corners = game().world().FindComponents<ParentCorner>();
    return corners.empty() ? nullptr : corners.back();
  }
  // A finger put down on the slider at `fraction` of its width.
  void TapSlider(const std::string& name, float fraction) {
    engine::GameObject* slider = Find(name);
    ASSERT_NE(slider, nullptr) << name;
    const auto rect = engine::ScreenRectOf(*slider);
    ASSERT_TRUE(rect) << name << " is not on the screen";
    TapScreen(rect->x + rect->width * fraction, rect->y + rect->height / 2);
    Step();
  }
  // As a grown-up does: waits out a rest after a wrong answer, then answers.
  void PassGate() {
    ASSERT_NE(Gate(), nullptr) << "no parental gate is open";
    for (int frame = 0; frame < 60 * 31 && Gate()->resting(); ++frame) Step();
    TapKeys(AnswerKeys());
    Step();
  }
};

}  // namespace testing_support
