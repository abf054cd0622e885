#pragma once
// The child's pizza album on disk: one PNG per finished pizza in the data folder's "album"
// folder, newest first, at most kMostKept. The store names every file itself
// ("pizza-<number>-<date>-<time>.png", the number rising with each pizza), so a listing
// takes only names of that form and nothing else found there is ever read or removed.
#include <filesystem>
#include <vector>

#include "engine/core/outcome.hpp"
#include "engine/resources/rgba_picture.hpp"

class AlbumStore {
 public:
  static constexpr std::size_t kMostKept = 60;

  // The data folder's "album" folder (the parents' corner deletes it with the child's data).
  [[nodiscard]] static std::filesystem::path Folder();

  // Writes the picture as the newest page, through a temporary file renamed into place, so
  // a crash leaves the album as it was or with the whole new page; then lets the oldest
  // pages go beyond kMostKept. Answers the new file, or why nothing was added.
  [[nodiscard]] static engine::Outcome<std::filesystem::path> Save(
      const engine::RgbaPicture& picture);
  // The pages, newest first.
  [[nodiscard]] static std::vector<std::filesystem::path> List();

  // Copies a page into the desktop's pictures folder ($XDG_PICTURES_DIR, else
  // ~/Pictures), under a name of the store's own making. Only behind the parental gate.
  [[nodiscard]] static engine::Outcome<std::filesystem::path> CopyToPictures(
      const std::filesystem::path& page);
  [[nodiscard]] static std::filesystem::path PicturesFolder();
};
