/*
 * Converts between PNG data and RGBA pixels through libpng's simplified png_image interface. Both
 * readers start a zeroed image, let libpng parse the header from a file or from memory, and share
 * FinishRead() for the size check and the decoding. Failures come back as an Outcome carrying
 * libpng's message where there is one.
 */
#include "engine/resources/png_codec.hpp"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {
namespace {
constexpr unsigned kMostSide = 4096;

// Reads a picture whose header `begin` has just read; `name` says which one in errors.
Outcome<RgbaPicture> FinishRead(png_image& image, const std::string& name) {
  using Result = Outcome<RgbaPicture>;
  // Checked before the pixel buffer is made, since the header alone decides its size: at the
  // limit, 4096 x 4096 x 4 bytes is already 64 MiB.
  if (image.width == 0 || image.height == 0 || image.width > kMostSide ||
      image.height > kMostSide) {
    // Leaving before the finishing call means libpng's read state must be released by hand.
    png_image_free(&image);
    return Result::Failed("a PNG of unusable size: " + name);
  }
  // Set between begin and finish: it asks libpng to convert any colour type to four 8-bit
  // channels, matching the buffer's layout.
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    return Result::Failed("a broken PNG: " + name + ": " + why);
  }
  return {std::move(picture), {}};
}

// libpng expects the structure zeroed and its version set before a read begins.
png_image FreshImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

Outcome<RgbaPicture> ReadPng(const std::filesystem::path& file) {
  png_image image = FreshImage();
  if (!png_image_begin_read_from_file(&image, file.string().c_str()))
    return Outcome<RgbaPicture>::Failed("not a readable PNG: " + file.string() + ": " +
                                        image.message);
  return FinishRead(image, file.string());
}

Outcome<RgbaPicture> ReadPngBytes(std::string_view bytes) {
  png_image image = FreshImage();
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return Outcome<RgbaPicture>::Failed(std::string("not a readable PNG: ") + image.message);
  return FinishRead(image, "the picture");
}

Outcome<std::string> EncodePng(const RgbaPicture& picture) {
  using Result = Outcome<std::string>;
  // libpng is not told the buffer's length and would read as far as width and height say, so the
  // two must agree: a 2 x 3 picture needs exactly 24 bytes.
  if (picture.empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) *
                                                      static_cast<std::size_t>(picture.height) * 4)
    return Result::Failed("no picture to write");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // Written while the ending plays: a little larger file is worth a much shorter pause.
  image.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = 0;
  // With no output buffer this pass only works out the size; the second pass writes into a string
  // of that length.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr))
    return Result::Failed(std::string("cannot make a PNG: ") + image.message);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr))
    return Result::Failed(std::string("cannot make a PNG: ") + image.message);
  // The second call sets size to the bytes really written, so the string is cut to match.
  bytes.resize(size);
  return {std::move(bytes), {}};
}

}  // namespace engine
