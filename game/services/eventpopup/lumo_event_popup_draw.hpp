#pragma once
// Shows one event's dialog: a two-button message box ("alert") or a picture from the
// server with two touch areas on it ("image"), and tells its listeners, in the order they
// were added, whether the user accepted (true) or dismissed it (false).
//
//   auto draw = std::make_shared<LumoEventPopupDraw>(dialog);
//   draw->onClickPopup.push_back([](bool isOK) { ... });
//   draw->DrawPopup();
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/resources/assets.hpp"

namespace engine {
class GameObject;
}

namespace Lumora::Util::EventPopup {

// The image popup's canvas: the picture is laid out for this screen, which fits whole
// inside any screen (by height on a wide phone, by width on a tablet or upright); a picture
// bigger than the canvas's safe area is scaled down to fit it, its touch areas with it.
inline constexpr float kPopupReferenceWidth = 1663;
inline constexpr float kPopupReferenceHeight = 768;
inline constexpr int kPopupSortingOrder = 999;
inline constexpr float kPopupRemoveDelaySeconds = 0.5f;

class LumoEventPopupDraw : public std::enable_shared_from_this<LumoEventPopupDraw> {
 public:
  using OnClickEventPopup = std::function<void(bool isOK)>;

  explicit LumoEventPopupDraw(nlohmann::json dialogType);

  nlohmann::json joEventPopupDialogType;
  engine::Ref<engine::GameObject> eventPopupObj;
  std::vector<OnClickEventPopup> onClickPopup;
  // Told, with the reason, when the dialog cannot be shown at all (an unknown type, touch
  // areas that cannot be read, a picture that cannot be had or used): no answer follows.
  std::function<void(const std::string& why)> onCannotShow;

  // Must be called on a shared instance: the answer may come frames later.
  void DrawPopup();
  void OnOKBtn();
  void OnCloseBtn();

  // Builds "PopupCanvas" over the current scene with the picture and its touch areas; the
  // back key is its close area while it is open.
  void BuildImagePopup(std::shared_ptr<engine::Sprite> picture, const std::vector<int>& okRect,
                       const std::vector<int>& closeRect);

 private:
  void DrawAlert();
  void DrawImage();
  void Answer(bool isOK);
  void CannotShow(const std::string& why);
  static engine::Routine corDownloadPicture(std::shared_ptr<LumoEventPopupDraw> self,
                                            std::string url, std::vector<int> okRect,
                                            std::vector<int> closeRect);
  bool answered_ = false;
};

}  // namespace Lumora::Util::EventPopup
