/*
 * Derives broken files from the real landscape intro: its bytes are read whole, cut to a prefix or
 * swapped for noise, and written into the caller's folder, which must already exist. The list
 * comes back in a fixed order with the cut-short file first, and a decoder test picks that file by
 * position.
 */
#pragma once
// Video files a player may meet on a damaged install: an intro cut short by an interrupted
// copy, noise, an empty file and no file at all.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/resources.hpp"

namespace video_test {

inline constexpr const char* kLandscapeIntro = "Intro/Videos/Landscape/res-en/1560x720";
inline constexpr const char* kPortraitIntro = "Intro/Videos/Portrait/res-en/720x1560";

struct DamagedVideo {
  std::string name;
  std::filesystem::path file;
};

inline std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<DamagedVideo> WriteDamagedVideos(const std::filesystem::path& folder) {
  const auto intro = engine::Resources::Load<engine::VideoClip>(kLandscapeIntro);
  // If the intro does not load this is empty, and both prefixes below become empty files.
  const std::vector<char> whole = intro ? ReadBytes(intro->file) : std::vector<char>{};
  auto prefix = [&](std::size_t n) {
    // Clamped because an iterator past the end of a shorter file is undefined behaviour.
    n = std::min(n, whole.size());
    return std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  };
  // The fixed seed gives the same noise on each run.
  std::mt19937 random(7);
  std::vector<char> noise(64 * 1024);
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);

  const std::vector<std::pair<std::string, std::vector<char>>> written = {
      {"cut-short", prefix(whole.size() * 3 / 5)},
      {"header-cut", prefix(1000)},
      {"noise", noise},
      {"empty", {}},
  };
  std::vector<DamagedVideo> out;
  for (const auto& [name, bytes] : written) {
    out.push_back({name, folder / (name + ".mp4")});
    WriteBytes(out.back().file, bytes);
  }
  // Listed but not written, so opening it meets no file.
  out.push_back({"missing", folder / "missing.mp4"});
  return out;
}

}  // namespace video_test
