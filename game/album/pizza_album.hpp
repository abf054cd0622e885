#pragma once
// The pizza album: the pizzas a child has made, one to a page, newest first, flipped with
// two big arrows. A grown-up can copy the page shown to the computer's pictures folder,
// once the parental gate has let them through.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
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

  void OnEnable() override;

  // Bindings.
  void Open();  // shows the album at its newest pizza
  void DoPrev();
  void DoNext();
  void DoClose();
  void DoSaveToComputer();

  [[nodiscard]] const std::vector<std::filesystem::path>& pages() const { return pages_; }
  [[nodiscard]] std::size_t shownIndex() const { return shown_; }

 private:
  void Show(std::size_t index);
  void Click(const std::shared_ptr<engine::AudioClip>& clip);

  std::vector<std::filesystem::path> pages_;
  std::size_t shown_ = 0;
};
