#pragma once
// The kinds of resource the game loads by path.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct PcmClip;

class Sprite {
 public:
  std::string path;  // resource path, as loaded
  std::filesystem::path file;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
};

class AudioClip {
 public:
  std::string path;
  // The clip's name: the file name of its path, without folders.
  [[nodiscard]] std::string name() const { return path.substr(path.rfind('/') + 1); }
  std::filesystem::path file;
  double length = 0;  // seconds, exact: frames / sample rate
  int sampleRate = 0;
  int channels = 0;
  // Decoded samples, read on first use (the headless build never needs them).
  [[nodiscard]] std::shared_ptr<const PcmClip> Samples() const;

 private:
  mutable std::once_flag decoded_;
  mutable std::shared_ptr<const PcmClip> samples_;
};

class VideoClip {
 public:
  std::string path;
  std::filesystem::path file;
};

class TextAsset {
 public:
  std::string path;
  std::string text;
};

}  // namespace engine
