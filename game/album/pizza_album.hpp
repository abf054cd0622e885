#pragma once
// The pizza album: the pizzas a child has made, one to a page, newest first, flipped with
// two big arrows and a page-turning sound. Maru speaks as it opens: about the pizzas, or,
// while there is none yet, to ask the child to cook one with the big button beside him,
// which goes to the kitchen. A grown-up can copy the page shown to the computer's pictures
// folder, once the parental gate has let them through.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"

class PizzaAlbum : public engine::Component {
 public:
  // Set by the scene.
  engine::Ref<engine::Image> page;            // the pizza shown
  engine::Ref<engine::GameObject> empty;      // shown instead while the album has no pizza yet
  engine::Ref<engine::GameObject> prevBtn;    // to newer pizzas
  engine::Ref<engine::GameObject> nextBtn;    // to older pizzas
  engine::Ref<engine::GameObject> saveBtn;    // copy to the computer (behind the gate)
  engine::Ref<engine::GameObject> savedMark;  // shown once a copy was made
  std::shared_ptr<engine::AudioClip> flipClip;
  std::shared_ptr<engine::AudioClip> btnClip;
  // Maru's lines as the album opens, spoken in the content language of that moment.
  static constexpr const char* kOpenLinePath = "Sounds/album/album_open";
  static constexpr const char* kEmptyLinePath = "Sounds/album/album_empty";
  // A voice already speaking (Maru's own line on the menu) is let finish first, this long
  // at most; after that the album's line is out of date and is left unsaid.
  static constexpr float kLineMostWaitSeconds = 3;

  void OnEnable() override;

  // Bindings.
  void Open();  // shows the album at its newest pizza
  void DoPrev();
  void DoNext();
  void DoClose();
  void DoSaveToComputer();
  void DoCook();  // the empty album's way to the kitchen

  [[nodiscard]] const std::vector<std::filesystem::path>& pages() const { return pages_; }
  [[nodiscard]] std::size_t shownIndex() const { return shown_; }

 private:
  void Show(std::size_t index);
  void Click(const std::shared_ptr<engine::AudioClip>& clip);
  void SayOpeningLine();

  std::vector<std::filesystem::path> pages_;
  std::size_t shown_ = 0;
};
