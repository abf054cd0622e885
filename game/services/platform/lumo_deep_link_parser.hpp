#pragma once
// The link that opened the game (or one handed over by a caller) split into its query
// pairs and an action name. The link is decoded first (HTML entities, then percent
// escapes), so "&amp;" and "%26" separate pairs just as "&" does, and "%" separates pairs
// too: links pasted through web pages and messengers arrive escaped once or twice.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Lumora::Util {

// A decoded link that is not an absolute URI; the message says what could not be read.
class UriFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An absolute URI in its parts. Scheme and host are kept in lower case (both compare
// without case); the query is the text between "?" and "#", without the "?".
struct DeepLinkUri {
  std::string scheme;
  std::string host;
  std::string path;
  std::string query;
  std::string fragment;

  // Throws UriFormatError when `text` has no scheme, a malformed authority or port, or
  // an http(s) scheme without a host.
  [[nodiscard]] static DeepLinkUri Parse(std::string_view text);
};

// Query pairs in the order the link gave them; keys are unique.
class DeepLinkQuery {
 public:
  using Pair = std::pair<std::string, std::string>;

  // False (and nothing changes) when `key` is already present.
  bool Add(std::string key, std::string value);
  [[nodiscard]] std::optional<std::string> Find(std::string_view key) const;
  [[nodiscard]] const std::vector<Pair>& pairs() const { return pairs_; }
  [[nodiscard]] std::size_t size() const { return pairs_.size(); }
  [[nodiscard]] bool empty() const { return pairs_.empty(); }

 private:
  std::vector<Pair> pairs_;
  // Position of each key in pairs_, so a link of many pairs reads in linear time.
  std::unordered_map<std::string, std::size_t> index_;
};

class LumoDeepLinkParser {
 public:
  // Parses `url`; an empty one leaves the parser invalid. Throws UriFormatError when the
  // decoded link is not an absolute URI. The link the game was opened with is
  // ParseOpeningDeepLink() of the application layer (app/opening_deep_link.hpp).
  explicit LumoDeepLinkParser(std::string_view url);

  [[nodiscard]] bool IsVaildAction() const { return isVaildAction; }
  void SetVaildState(bool state) { isVaildAction = state; }
  // A link that arrived as a dynamic link names its action in the path, whatever its
  // scheme.
  void SetRecivedDynamicLink(bool received) { isRecivedDynamicLink = received; }
  [[nodiscard]] bool IsRecivedDynamicLink() const { return isRecivedDynamicLink; }

  [[nodiscard]] const DeepLinkQuery& Querys() const { return diQuerys; }
  [[nodiscard]] const DeepLinkUri& Uri() const { return deepLinkURI; }

  // The path (for a scheme containing "http", or a dynamic link) or else the host, with
  // every "/" removed; empty while the parser is invalid.
  [[nodiscard]] std::string ActionName() const;
  // Runs the action the link names, as the game registered it (DeepLinkActions); a name
  // with no action only leaves a log line.
  void Action() const;

  // The two decoding passes, in the order the parser applies them.
  [[nodiscard]] static std::string DecodeHtmlEntities(std::string_view text);
  // Percent escapes ("%41", "%u00e9") and "+" as a space; the bytes are then read as
  // UTF-8 and every malformed sequence becomes U+FFFD, so the result is valid UTF-8.
  [[nodiscard]] static std::string DecodeUrl(std::string_view text);

 private:
  void ReadQuery();

  DeepLinkQuery diQuerys;
  DeepLinkUri deepLinkURI;
  bool isRecivedDynamicLink = false;
  bool isVaildAction = false;
};

}  // namespace Lumora::Util
