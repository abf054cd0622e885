#pragma once
// Resources by path without extension under the assets folder ("Sounds/bgm/kitchen_bgm"
// is assets/Sounds/bgm/kitchen_bgm.wav). A typed load finds only a file of its own kind;
// Exists() answers for any kind, prefabs included. Loaded resources are shared.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/assets.hpp"

namespace engine {

class Resources {
 public:
  // The assets folder: SetRoot(), else $MARULO_ASSETS, else "assets" or
  // "share/<program>/assets" (an installed program) beside or above the running program.
  static void SetRoot(std::filesystem::path root);
  // Where the assets folder is looked for when SetRoot() is not called; needs no run.
  [[nodiscard]] static std::filesystem::path DefaultRoot();
  [[nodiscard]] static const std::filesystem::path& root();

  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path);
  [[nodiscard]] static bool Exists(std::string_view path);
  // Every resource of the kind directly in `folder`, ordered by file name.
  template <typename T>
  [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);
  // Drops the cache (tests that rewrite asset files).
  static void ClearCache();

  [[nodiscard]] static const std::vector<std::string>& ExtensionsOf(std::string_view kind);
};

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path);
template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path);
template <>
std::shared_ptr<VideoClip> Resources::Load<VideoClip>(std::string_view path);
template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(std::string_view folder);
template <>
std::vector<std::shared_ptr<AudioClip>> Resources::LoadAll<AudioClip>(std::string_view folder);
template <>
std::vector<std::shared_ptr<TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder);

}  // namespace engine
