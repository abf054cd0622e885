// assetgen: writes the game's generated sound clips under an assets folder.
//   assetgen --out <assets folder>
// The output is the same, byte for byte, on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/resources/wav_file.hpp"
#include "tools/assetgen/clips/clip_recipe.hpp"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: assetgen --out <assets folder>\n");
  return 2;
}

// An exception from rendering or writing is reported here and becomes false, so one failed clip
// does not stop the ones after it.
bool WriteClip(const assetgen::ClipRecipe& recipe, const std::filesystem::path& root) {
  const std::string name(recipe.resourcePath);
  try {
    const engine::PcmClip clip = recipe.render();
    auto file = root / name;
    // Appended rather than set with replace_extension, so a dot inside the recipe's name would
    // survive.
    file += ".wav";
    // With an error code, a folder that cannot be made is reported instead of thrown, and one that
    // already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot create '%s': %s\n",
                   file.parent_path().string().c_str(), ec.message().c_str());
      return false;
    }
    if (!engine::WriteWav(file, clip)) return false;  // WriteWav logged why
    std::printf("%-40s %7.3f s  %zu frames\n", name.c_str(), clip.LengthSeconds(), clip.Frames());
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: cannot make '%s': %s\n", name.c_str(), e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A trailing --out without a folder falls through to the usage message.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  bool ok = true;
  // WriteClip stands left of the && so that it still runs once ok is false.
  for (const auto& recipe : assetgen::AllClips()) ok = WriteClip(recipe, out) && ok;
  return ok ? 0 : 1;
}
