/*
 * Turns a link into a validated URI, a list of query pairs and the name of an action to run. The
 * constructor undoes HTML entities and then percent escapes, parses the result, and reads the
 * query last. Because decoding comes before splitting, an escaped "?", "#" or "/" acts as a real
 * delimiter. A link that isn't an absolute URI is logged and ends in an exception, whereas a bad
 * query piece only stops the reading and keeps the earlier pairs. The validity flag set along the
 * way decides whether ActionName and Action do anything.
 */
#include "game/services/platform/lumo_deep_link_parser.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/platform/deep_link_actions.hpp"
#include "game/services/platform/html_entities.hpp"

namespace Lumora::Util {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Long links are legal; the log line only needs enough of a piece to recognise it.
constexpr std::size_t kLoggedPieceLimit = 80;

// Expects a scalar value; callers rule out surrogates and anything above U+10FFFF beforehand. For
// example, U+00E9 takes the two-byte branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && !IsSurrogate(cp); }

// Copies well-formed UTF-8 and puts one U+FFFD in place of each maximal malformed
// subpart, the way text decoders commonly do.
std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Stays 0 for bytes that can't start a sequence: stray continuation bytes, C0, C1 and F5
    // upwards. Such a byte is replaced on its own.
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) secondLow = 0xA0;   // overlong
      if (lead == 0xED) secondHigh = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) secondLow = 0x90;   // overlong
      if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
    }
    std::size_t valid = 1;
    while (length != 0 && valid < length && i + valid < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[i + valid]);
      // Only the second byte has a narrowed range, which depends on the lead byte; later ones may
      // be anything from 80 to BF.
      const unsigned char low = valid == 1 ? secondLow : 0x80;
      const unsigned char high = valid == 1 ? secondHigh : 0xBF;
      if (next < low || next > high) break;
      ++valid;
    }
    if (length != 0 && valid == length) {
      out.append(bytes.substr(i, length));
    } else {
      AppendUtf8(out, kReplacement);
    }
    // Skips only the bytes that fitted, so the one that broke the sequence is read again as a
    // possible start. E2 82 41 becomes one U+FFFD followed by "A".
    i += valid;
  }
  return out;
}

// The value of exactly `count` hex digits at `at`, or nothing.
std::optional<std::uint32_t> HexDigits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::optional<int> digit = engine::HexDigitValue(text[at + k]);
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(*digit);
  }
  return value;
}

// The code point of a numeric entity body between "&" and ";" ("#38", "#x26").
std::optional<char32_t> NumericEntityCodePoint(std::string_view body) {
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Seven hex or decimal digits already pass U+10FFFF; more cannot name a character.
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    // Can't overflow, as at most seven digits get here. "#38" and "#x26" both come to 38, the "&".
    std::uint32_t value = 0;
    for (const char c : digits) {
      const std::optional<int> digit =
          hex ? engine::HexDigitValue(c)
              : (engine::IsAsciiDigit(c) ? std::optional<int>(c - '0') : std::nullopt);
      if (!digit) return std::nullopt;
      value = value * (hex ? 16U : 10U) + static_cast<std::uint32_t>(*digit);
    }
    const auto cp = static_cast<char32_t>(value);
    // Zero, surrogates and values above U+10FFFF name no character; the caller then leaves the
    // entity in the text as written.
    if (cp == 0 || !IsScalarValue(cp)) return std::nullopt;
    return cp;
  }
  return std::nullopt;
}

// A piece of a link as a log line shows it: cut short, and with control characters
// written as escapes so that a link cannot break or forge log lines.
std::string Shortened(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text.substr(0, kLoggedPieceLimit)) {
    // Where char is signed, bytes from 0x80 up would be negative, pass the test for control
    // characters and index kHex out of range.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    } else {
      out += c;
    }
  }
  if (text.size() > kLoggedPieceLimit) out += "...";
  return out;
}

using engine::IsAsciiDigit;

bool IsValidScheme(std::string_view scheme) {
  if (scheme.empty() || !engine::IsAsciiLetter(scheme[0])) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return engine::IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
  });
}

// Bytes from 0x80 up are accepted, so host names in other scripts pass; the unsigned cast keeps
// them from counting as below 0x20.
bool IsValidHostChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u == 0x7F) return false;
  return std::string_view(R"("<>\^`{|}/?#@)").find(c) == std::string_view::npos;
}

// Splits "user@host:port" and keeps the host; the port, when given, must be a number
// that fits a port.
std::string HostOfAuthority(std::string_view authority) {
  const std::size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostPort;
  std::string_view port;
  // A bracketed host contains colons of its own, so the port is looked for only after the closing
  // bracket: "[::1]:8080" splits into "[::1]" and "8080".
  if (!hostPort.empty() && hostPort[0] == '[') {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos)
      throw UriFormatError("Invalid URI: the bracketed host is not closed.");
    host = hostPort.substr(0, close + 1);
    const std::string_view after = hostPort.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') throw UriFormatError("Invalid URI: text follows the bracketed host.");
      port = after.substr(1);
    }
  } else if (const std::size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
  }
  // The digit and length tests come first, so std::stoul sees at most five digits and can't throw;
  // 65536 passes both and is stopped by the value test.
  if (!std::all_of(port.begin(), port.end(), IsAsciiDigit) || port.size() > 5 ||
      (!port.empty() && std::stoul(std::string(port)) > 65535))
    throw UriFormatError("Invalid URI: invalid port specified.");
  if (!std::all_of(host.begin(), host.end(), IsValidHostChar) &&
      !(host.size() >= 2 && host.front() == '['))
    throw UriFormatError("Invalid URI: the host name could not be parsed.");
  return engine::AsciiLower(host);
}

}  // namespace

DeepLinkUri DeepLinkUri::Parse(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !IsValidScheme(text.substr(0, colon)))
    throw UriFormatError("Invalid URI: the format of the URI could not be determined.");
  DeepLinkUri uri;
  uri.scheme = engine::AsciiLower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    uri.host = HostOfAuthority(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  // The fragment has to come off before the query, because a "?" after the "#" belongs to the
  // fragment.
  const std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    uri.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  const std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    uri.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  uri.path = std::string(rest);
  // Other schemes may leave the host empty.
  if ((uri.scheme == "http" || uri.scheme == "https") && uri.host.empty())
    throw UriFormatError("Invalid URI: the host name could not be parsed.");
  return uri;
}

bool DeepLinkQuery::Add(std::string key, std::string value) {
  // Records the position the pair is about to take, so this must run before the append below.
  // Pairs are only ever appended, which keeps the recorded positions valid.
  if (!index_.try_emplace(key, pairs_.size()).second) return false;
  pairs_.emplace_back(std::move(key), std::move(value));
  return true;
}

// Returns a copy of the value, so the result doesn't depend on the query object staying alive.
std::optional<std::string> DeepLinkQuery::Find(std::string_view key) const {
  const auto found = index_.find(std::string(key));
  if (found == index_.end()) return std::nullopt;
  return pairs_[found->second].second;
}

// Makes a single pass and never rescans its output, so "&amp;amp;" becomes "&amp;" and not "&".
std::string LumoDeepLinkParser::DecodeHtmlEntities(std::string_view text) {
  // A ";" further away than the longest name (or number) belongs to something else.
  constexpr std::size_t kLongestEntityBody = kLongestHtmlEntityName;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const std::size_t semicolon = text.find(';', i + 1);
      if (semicolon != std::string_view::npos && semicolon - i - 1 <= kLongestEntityBody) {
        const std::string_view body = text.substr(i + 1, semicolon - i - 1);
        if (const auto cp = NumericEntityCodePoint(body)) {
          AppendUtf8(out, *cp);
          i = semicolon + 1;
          continue;
        }
        if (const auto named = HtmlEntityText(body)) {
          out += *named;
          i = semicolon + 1;
          continue;
        }
      }
    }
    // When no entity matches, only the "&" is copied and the scan resumes right behind it. That
    // way "&x&amp;" still has its second entity decoded and gives "&x&".
    out += text[i];
    ++i;
  }
  return out;
}

// Collects raw bytes first and checks them as UTF-8 only at the end, because a character may be
// spread over several escapes, as in "%C3%A9". Checking each escape alone would reject both
// halves.
std::string LumoDeepLinkParser::DecodeUrl(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '+') {
      bytes += ' ';
      ++i;
    } else if (c != '%') {
      bytes += c;
      ++i;
    } else if (const auto byte = HexDigits(text, i + 1, 2)) {
      bytes += static_cast<char>(*byte);
      i += 3;
    } else if (i + 1 < text.size() && (text[i + 1] == 'u' || text[i + 1] == 'U')) {
      const auto unit = HexDigits(text, i + 2, 4);
      if (!unit) {
        bytes += c;
        ++i;
        continue;
      }
      auto cp = static_cast<char32_t>(*unit);
      i += 6;
      // Characters above U+FFFF arrive as two escapes. For "%ud83d%ude00" the sum is 0x10000 +
      // 0xF400 + 0x200, which is U+1F600. If no low half follows, the next escape is left unread
      // for the next round.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i] == '%' &&
          (text[i + 1] == 'u' || text[i + 1] == 'U')) {
        if (const auto low = HexDigits(text, i + 2, 4); low && *low >= 0xDC00 && *low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(*low) - 0xDC00);
          i += 6;
        }
      }
      // A half without its partner can't be written as UTF-8, so it becomes U+FFFD.
      AppendUtf8(bytes, IsSurrogate(cp) ? kReplacement : cp);
    } else {
      // Not an escape: the "%" stays, and later separates query pairs.
      bytes += c;
      ++i;
    }
  }
  return SanitizeUtf8(bytes);
}

LumoDeepLinkParser::LumoDeepLinkParser(std::string_view url) {
  if (url.empty()) {
    isVaildAction = false;
    return;
  }
  // Entities go first because they may spell out part of an escape: "&#37;41" turns into "%41" and
  // then "A".
  const std::string decoded = DecodeUrl(DecodeHtmlEntities(url));
  try {
    deepLinkURI = DeepLinkUri::Parse(decoded);
  } catch (const UriFormatError& error) {
    engine::Log::Warning("deep link \"" + Shortened(decoded) + "\" is not usable: " + error.what());
    throw;
  }
  // Set before ReadQuery, which clears it again when the link has no query; the other order would
  // mark such links as valid.
  isVaildAction = true;
  ReadQuery();
}

// Splits the query into pairs and stops at the first piece it can't use. The pairs read so far
// stay and the parser remains valid; only an empty query makes it invalid, even if the link names
// an action.
void LumoDeepLinkParser::ReadQuery() {
  if (deepLinkURI.query.empty()) {
    isVaildAction = false;
    return;
  }
  std::string query = deepLinkURI.query;
  // Drops every remaining "?", including those inside values, so "a=1?" reads as "a=1".
  std::erase(query, '?');
  const std::string_view all = query;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(all.find_first_of("&%", start), all.size());
    const std::string_view piece = all.substr(start, end - start);
    const std::size_t equals = piece.find('=');
    // Also met after a trailing separator: "a=1&" leaves an empty last piece, which logs the
    // warning but keeps "a".
    if (equals == std::string_view::npos) {
      engine::Log::Warning("deep link query piece \"" + Shortened(piece) +
                           "\" has no \"=\"; keeping the " + std::to_string(diQuerys.size()) +
                           " pairs read before it");
      return;
    }
    const std::string_view afterKey = piece.substr(equals + 1);
    std::string key(piece.substr(0, equals));
    // The value ends at a second "=", so "b=2=3" stores "2" under "b".
    std::string value(afterKey.substr(0, afterKey.find('=')));
    // The key is passed as a copy because the warning below still needs it.
    if (!diQuerys.Add(key, std::move(value))) {
      engine::Log::Warning("deep link query key \"" + Shortened(key) +
                           "\" appears twice; keeping the " + std::to_string(diQuerys.size()) +
                           " pairs read before it");
      return;
    }
    // Must return here: going on would put start past the end, and substr would throw.
    if (end == all.size()) return;
    start = end + 1;
  }
}

std::string LumoDeepLinkParser::ActionName() const {
  if (!isVaildAction) return {};
  const bool fromPath =
      deepLinkURI.scheme.find("http") != std::string::npos || isRecivedDynamicLink;
  std::string name = fromPath ? deepLinkURI.path : deepLinkURI.host;
  std::erase(name, '/');
  return name;
}

// An invalid parser returns without a log line. Otherwise the result of Run only decides which
// line is logged, so the caller isn't told whether a handler was found.
void LumoDeepLinkParser::Action() const {
  if (!isVaildAction) return;
  const std::string name = ActionName();
  if (DeepLinkActions::Run(name)) {
    engine::Log::Info("deep link action \"" + Shortened(name) + "\"");
    return;
  }
  engine::Log::Info("deep link action \"" + Shortened(name) + "\" has no handler");
}

}  // namespace Lumora::Util
