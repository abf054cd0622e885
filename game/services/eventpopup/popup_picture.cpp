/*
 * Turns downloaded bytes into a sprite backed by a file. The bytes must pass the PNG check first;
 * then the other entries of the picture folder are removed, the picture is written unless it is
 * already there, and the sprite gets its paths and size. A failed check leaves the folder
 * untouched.
 */
#include "game/services/eventpopup/popup_picture.hpp"

#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/resources/png_check.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"

namespace Lumora::Util::EventPopup {

namespace fs = std::filesystem;

engine::Outcome<std::shared_ptr<engine::Sprite>> KeepPopupPicture(std::string_view bytes) {
  using Result = engine::Outcome<std::shared_ptr<engine::Sprite>>;
  const engine::Outcome<engine::PngInfo> png = engine::CheckPng(bytes);
  if (!png) return Result::Failed(png.error);

  char name[40];
  // The hash is padded to 16 hex digits, so 0xab12 gives popup_000000000000ab12.png. Those 26
  // characters and the terminator fit the 40-byte buffer.
  std::snprintf(name, sizeof name, "popup_%016zx.png", std::hash<std::string_view>{}(bytes));
  const fs::path folder =
      Patcher::LumoPatcherLocalFileManager::localFolderPath() / kPopupPictureFolder;
  const fs::path file = folder / name;
  std::error_code error;
  // A folder that does not exist yet sets error and gives an empty loop. The file of this very
  // picture is spared, so the same bytes need no second write.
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
