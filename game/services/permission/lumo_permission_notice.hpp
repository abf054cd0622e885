#pragma once
// The one-time permission notice of Korean devices: before the main menu opens it lists
// the permissions the app uses, required and optional, as the build's settings choose
// them. Game time stands still while it is up; confirming stores "permissionNotice" = 1
// and opens the main menu. The notice is the template "Prefabs/PermissionCanvas".
#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/permission/permission_platform.hpp"

namespace Lumora::Util {

class LumoPermissionNotice : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PermissionCanvas";
  static constexpr const char* kConfirmedKey = "permissionNotice";
  static constexpr const char* kNextScene = "MainScene";
  // The row pictures' folder as the notice names it, with backslashes: to the localized
  // loader the whole name is then the file name, so the language folder comes first
  // ("res-ko/PermissionNotice/Images/..."). Our pictures sit in a language folder beside
  // the file ("PermissionNotice/Images/res-ko/..."), as every localized resource does.
  // RowPicture looks in both.
  static constexpr const char* kRowPictureFolder = "PermissionNotice\\Images\\";
  static constexpr float kListPadding = 30;
  static constexpr float kRowHeight = 221;
  static constexpr float kTallScreenMatch = 0.38f;

  // Set by the template.
  engine::Ref<engine::GameObject> requiredList;
  engine::Ref<engine::GameObject> optionalList;
  engine::Ref<engine::GameObject> contents;
  engine::Ref<engine::GameObject> noticeImage;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Button> button;

  // Bit i stands for row i of lstPermissionImage.
  int nRequire = 0;
  int nOptional = 0;
  static inline const std::array<std::string, permission_platform::kNoticeRows> lstPermissionImage =
      {"lumopermission_internet", "lumopermission_network_state", "lumopermission_camera",
       "lumopermission_record", "lumopermission_write_external"};

  // The sum of 2^i over the selected rows.
  [[nodiscard]] static int MaskOf(const std::array<bool, permission_platform::kNoticeRows>& rows);
  // The row picture `name` in the device's language: first with the language folder at the
  // top, as the backslashed name reads to the loader, then through the loader with the
  // folder read as folders (language folder beside the file, English, plain path; logged
  // when missing everywhere).
  [[nodiscard]] static std::shared_ptr<engine::Sprite> RowPicture(const std::string& name);
  // Half a centimetre in whole pixels at this density.
  [[nodiscard]] static float DragThresholdFor(float dotsPerInch);

  void Awake() override;
  void OnDestroy() override;

  void OnClickConfirm();

 private:
  // Adds one row picture per set bit under `root` and grows `root` and `contents`.
  void SettingPermission(engine::GameObject& root, int mask);
  // Stacks the shown children of `contents` from its top, in order.
  void ArrangeContents();
  void Remove();

  float previousDragThreshold = -1;
  bool holdsGameTime = false;  // set the time scale to 0 and has not given it back
};

}  // namespace Lumora::Util
