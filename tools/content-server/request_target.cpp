/*
 * Turns a request's raw target into a decoded path, then its method and path into the kind of
 * answer, the fault route and the file path. Decoding comes first and refuses bad escapes and
 * unfit bytes, so routing is meant to see decoded text only. Nothing here touches the disk or
 * keeps state between calls.
 */
#include "tools/content-server/request_target.hpp"

#include "engine/text/ascii.hpp"

namespace content_server {
namespace {

// The length of the well-formed UTF-8 sequence `text` starts with (a lead byte of 0x80 or
// more), 0 when it is not one: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // The second byte's range narrows for four leads: E0 80 AF would be an overlong "/", ED A0 80
  // the surrogate U+D800, F0 80 an overlong start, and F4 90 lies past U+10FFFF. Leads C0 and C1
  // could only begin overlong forms, so two-byte sequences start at C2.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// Why `path` (decoded) names no file, empty when it may.
std::string UnfitPathByte(std::string_view path) {
  for (std::size_t i = 0; i < path.size();) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      return std::string("a control byte (%") + kHex[c >> 4] + kHex[c & 0xF] + ")";
    }
    if (c == '\\') return "a backslash";
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(path.substr(i));
    if (length == 0) return "bytes that are not UTF-8";
    i += length;
  }
  return "";
}

}  // namespace

engine::Outcome<std::string> DecodedPath(std::string_view requestTarget) {
  using Answer = engine::Outcome<std::string>;
  // The query is cut off before decoding, so an escaped "%3F" stays in the path as a question
  // mark.
  const std::string_view raw = requestTarget.substr(0, requestTarget.find('?'));
  std::string path;
  path.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      path += raw[i];
      continue;
    }
    const auto high = i + 1 < raw.size() ? engine::HexDigitValue(raw[i + 1]) : std::nullopt;
    const auto low = i + 2 < raw.size() ? engine::HexDigitValue(raw[i + 2]) : std::nullopt;
    if (!high || !low)
      return Answer::Failed("a \"%\" in the path is not followed by two hex digits");
    // "%2F" gives 2 * 16 + 15 = 47, a slash. The text is decoded once only: "%2541" becomes "%41",
    // not "A".
    path += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  if (const std::string why = UnfitPathByte(path); !why.empty())
    return Answer::Failed("the decoded path holds " + why);
  return {std::move(path), {}};
}

std::string RouteOf(std::string_view path) {
  if (path == "/q.php") return "log";
  const std::size_t start = path.find_first_not_of('/');
  if (start == std::string_view::npos) return "";
  // "/content/a" has start 1 and the next slash at 8, so 7 characters are taken. With no further
  // slash the count is huge and substr stops at the end of the path.
  return std::string(path.substr(start, path.find('/', start) - start));
}

RequestTarget TargetOf(std::string_view method, std::string_view path) {
  const bool reads = method == "GET" || method == "HEAD";
  // Matched before the file rules, so a GET here is never looked up as a file and other methods
  // get NotFound.
  if (path == "/_admin/fault") {
    if (method == "POST") return {RequestTarget::Kind::SetFault, "", ""};
    if (reads) return {RequestTarget::Kind::ListFaults, "", ""};
    return {};
  }
  if (path == "/q.php" && method == "POST") return {RequestTarget::Kind::Events, "log", ""};
  if (!reads || !path.starts_with('/')) return {};
  // The production path of the version files; the test path is the plain one.
  static constexpr std::string_view kProductionVersion = "/app/version/";
  if (path.starts_with(kProductionVersion)) {
    // Dropping the 4 characters of "/app" turns "/app/version/x" into "/version/x".
    return {RequestTarget::Kind::File, "version", std::string(path.substr(4))};
  }
  return {RequestTarget::Kind::File, RouteOf(path), std::string(path)};
}

}  // namespace content_server
