// Feeds arbitrary requests to the content server's request handling, without a network:
// the first line is the method, the second the request target as sent, the rest a form
// body. A target the server takes decodes to a path without control bytes, which must only
// ever reach a regular file inside the data folder, and every form field goes through the
// fault parser, whose descriptions must read back as the same fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "tests/fuzz/support/scratch_folder.hpp"
#include "tools/content-server/data_folder.hpp"
#include "tools/content-server/fault.hpp"
#include "tools/content-server/form_fields.hpp"
#include "tools/content-server/request_target.hpp"

namespace {

namespace fs = std::filesystem;

// A small data folder with a file, a page, a JSON file and links that lead out of it.
struct Folder {
  fs::path outside;
  fs::path root;
  std::unique_ptr<content_server::DataFolder> data;
  Folder() {
    const fs::path base = fuzz_support::ScratchFolder() / "request";
    outside = base / "secret.txt";
    root = base / "data";
    fs::create_directories(root / "version");
    fs::create_directories(root / "docs");
    std::ofstream(outside) << "secret";
    std::ofstream(root / "version" / "app_phone.json") << "{\"url\":\"{server}/list\"}";
    std::ofstream(root / "docs" / "privacy.html") << "<p>privacy</p>";
    std::error_code ignored;
    fs::create_symlink(outside, root / "leak.txt", ignored);
    fs::create_directory_symlink(base, root / "up", ignored);
    data = std::make_unique<content_server::DataFolder>(root);
  }
};

Folder* folder = nullptr;

std::string_view Line(std::string_view& input) {
  const std::size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return line;
}

void CheckFault(std::string_view text) {
  using namespace content_server;
  const auto parsed = ParseFault(text);
  if (parsed.value.has_value() == !parsed.error.empty()) std::abort();
  const auto& fault = parsed.value;
  if (!fault) return;
  const auto read = ParseFault(Describe(*fault)).value;
  if (!read || read->kind != fault->kind || read->number != fault->number ||
      read->text != fault->text) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new Folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace content_server;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view method = Line(input);
  const std::string_view requestTarget = Line(input);
  const std::string_view body = input;

  const auto decoded = DecodedPath(requestTarget);
  if (decoded.value.has_value() == !decoded.error.empty()) std::abort();
  const std::string path = decoded.value.value_or("");
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') std::abort();
  }
  const RequestTarget target = TargetOf(method, path);
  if (target.kind == RequestTarget::Kind::File) {
    if (!target.filePath.starts_with('/')) std::abort();
    if (const auto file = folder->data->Find(target.filePath)) {
      const fs::path relative = file->path.lexically_relative(folder->data->root());
      if (relative.empty() || *relative.begin() == ".." || !fs::is_regular_file(file->path)) {
        std::abort();
      }
      if (folder->data->Read(*file, "http://127.0.0.1:1").find("secret") != std::string::npos) {
        std::abort();
      }
    }
  } else if (!target.filePath.empty()) {
    std::abort();
  }

  const FormFields fields = ParseFormFields(body);
  for (const auto& [name, value] : fields) {
    CheckFault(value);
    const auto routeFault = ParseRouteFault(name + "=" + value).value;
    if (routeFault && !IsRouteName(routeFault->route)) std::abort();
  }
  if (PercentDecoded(body).size() > body.size()) std::abort();
  return 0;
}
