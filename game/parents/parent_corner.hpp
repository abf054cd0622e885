#pragma once
// The parents' corner, opened from the settings popup once the parental gate has passed:
// a canvas over the menu with big controls for the three volumes, the daily play-time
// limit, captions, the gentle runner for little ones, the reminders, the marketing consent (on
// devices where it is asked), and deleting the child's data (which says in one line what it removes
// and asks the gate once more). Every change is stored at once and heard or seen at once.
#include <array>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

class ParentCorner : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/ParentCorner";

  // Shows the corner over the current scene; nullptr, with an error line, when it cannot.
  static ParentCorner* Open();

  // Set by the prefab.
  engine::Slider* musicSlider = nullptr;
  engine::Slider* soundSlider = nullptr;
  engine::Slider* voiceSlider = nullptr;
  engine::Toggle* captionsToggle = nullptr;
  engine::Toggle* gentleToggle = nullptr;
  engine::Toggle* remindersToggle = nullptr;
  engine::Toggle* marketingToggle = nullptr;
  // The marketing switch with its label; shown only where the consent is asked.
  engine::GameObject* marketingRow = nullptr;
  // The highlight of each limit choice, in the order of PlayLimit::kChoices.
  std::array<engine::GameObject*, 4> limitMarks{};
  engine::Text* deleteStatus = nullptr;

  // Bindings.
  void ChooseLimit(int minutes);
  void AskToDeleteChildData();
  void Close();

  void Awake() override;

 private:
  void ShowSettings();
  void DeleteChildData();

  std::array<engine::Ref<engine::Slider>, 3> sliders_;
  engine::Ref<engine::Toggle> captions_;
  engine::Ref<engine::Toggle> gentle_;
  engine::Ref<engine::Toggle> reminders_;
  engine::Ref<engine::Toggle> marketing_;
  std::array<engine::Ref<engine::GameObject>, 4> marks_;
  engine::Ref<engine::Text> deleteStatus_;
};
