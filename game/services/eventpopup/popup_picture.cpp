#include "game/services/eventpopup/popup_picture.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/resources/png_check.hpp"
#include "engine/resources/png_codec.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"

namespace Lumora::Util::EventPopup {

namespace fs = std::filesystem;

engine::Outcome<engine::PngInfo> CheckPopupPicture(std::string_view bytes,
                                                   const PopupPictureLimits& limits) {
  using Result = engine::Outcome<engine::PngInfo>;
  const Result png = engine::CheckPng(bytes);
  if (!png) return png;
  const int width = png.value->width, height = png.value->height;
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width > limits.maxSide || height > limits.maxSide)
    return Result::Failed("the picture is too big (" + size + " pixels; at most " +
                          std::to_string(limits.maxSide) + " a side)");
  const std::size_t decoded =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (decoded > limits.decodeBudget)
    return Result::Failed("the picture is too big (" + size + " pixels would take " +
                          std::to_string(decoded) + " bytes; at most " +
                          std::to_string(limits.decodeBudget) + ")");
  // The structure check reads no pixel: a picture whose data does not inflate or is short
  // of rows is found only by decoding it.
  if (const auto decodedPicture = engine::ReadPngBytes(bytes); !decodedPicture)
    return Result::Failed("the picture does not decode (" + decodedPicture.error + ")");
  return png;
}

PopupPlacement FitPopupPicture(engine::Vec2 picture, engine::Rect safeArea) {
  const engine::Vec2 centre = safeArea.Center();
  if (picture.x <= 0 || picture.y <= 0 || safeArea.width <= 0 || safeArea.height <= 0)
    return {1, {centre.x, centre.y, 0, 0}};
  const float scale = std::min({1.0f, safeArea.width / picture.x, safeArea.height / picture.y});
  // The product may round a hair past the side it was fitted to.
  const float width = std::min(picture.x * scale, safeArea.width);
  const float height = std::min(picture.y * scale, safeArea.height);
  return {scale, {centre.x - width / 2, centre.y - height / 2, width, height}};
}

engine::Outcome<std::shared_ptr<engine::Sprite>> KeepPopupPicture(std::string_view bytes) {
  using Result = engine::Outcome<std::shared_ptr<engine::Sprite>>;
  const engine::Outcome<engine::PngInfo> png = CheckPopupPicture(bytes);
  if (!png) return Result::Failed(png.error);

  char name[40];
  std::snprintf(name, sizeof name, "popup_%016zx.png", std::hash<std::string_view>{}(bytes));
  const fs::path folder =
      Patcher::LumoPatcherLocalFileManager::localFolderPath() / kPopupPictureFolder;
  const fs::path file = folder / name;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path() == file) continue;
    std::error_code removeError;
    fs::remove(entry.path(), removeError);
    if (removeError)
      engine::Log::Warning("an older event popup picture stays: " + removeError.message());
  }
  if (!fs::exists(file, error)) {
    if (const engine::Done written = engine::WriteFileDurably(file, bytes); !written)
      return Result::Failed("the picture could not be kept: " + written.error);
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = std::string(kPopupPictureFolder) + "/" + name;
  sprite->file = file;
  sprite->width = png.value->width;
  sprite->height = png.value->height;
  return {sprite, {}};
}

}  // namespace Lumora::Util::EventPopup
