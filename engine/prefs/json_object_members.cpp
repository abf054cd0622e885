/*
 * Finds where each member of a JSON object begins and ends by moving a single position forward
 * through the text. SplitJsonObjectMembers drives a Scanner through key, colon, value and
 * separator, noting the position before a piece and slicing from it once the piece is passed. The
 * scanner's skip calls answer false when a piece is malformed or the text runs out, and the first
 * such failure ends the whole split.
 */
#include "engine/prefs/json_object_members.hpp"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A character that ends a bare value (number, true, false, null) or starts the next token.
bool EndsBareValue(char c) {
  return IsSpace(c) || c == ',' || c == '}' || c == ']' || c == '{' || c == '[' || c == '"' ||
         c == ':';
}

// The position only moves forward and never passes the end of the text, so Slice is in range for
// any position that at() answered earlier.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }
  [[nodiscard]] bool AtEnd() const { return at_ >= text_.size(); }
  [[nodiscard]] bool Peek(char c) const { return !AtEnd() && text_[at_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }
  [[nodiscard]] std::size_t at() const { return at_; }
  [[nodiscard]] std::string_view Slice(std::size_t from) const {
    return text_.substr(from, at_ - from);
  }

  // A string from its opening quote; a backslash always takes the byte after it.
  bool SkipString() {
    if (!Take('"')) return false;
    while (!AtEnd()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c == '\\') {
        if (AtEnd()) return false;
        ++at_;
      }
    }
    return false;
  }

  // One value of any kind; brackets must pair up, whatever lies between them.
  bool SkipValue() {
    if (AtEnd()) return false;
    const char first = text_[at_];
    if (first == '"') return SkipString();
    if (first != '{' && first != '[') {
      // A bare value is checked only for being non-empty: 12x is taken whole, while the empty
      // value in {"a":} is refused.
      const std::size_t from = at_;
      while (!AtEnd() && !EndsBareValue(text_[at_])) ++at_;
      return at_ > from;
    }
    // For [1,{"a":"]"}] this grows to "]}"; the bracket inside the string is passed over by
    // SkipString, then } and ] are popped in turn and the value ends.
    std::string open;  // the closers still owed, innermost last
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      ++at_;
      if (c == '{') {
        open.push_back('}');
      } else if (c == '[') {
        open.push_back(']');
      } else if (c == '}' || c == ']') {
        if (open.empty() || open.back() != c) return false;
        open.pop_back();
        if (open.empty()) return true;
      }
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<RawJsonMember>> SplitJsonObjectMembers(std::string_view text,
                                                                 std::string& problem) {
  Scanner scan(text);
  std::vector<RawJsonMember> members;
  const auto refuse = [&](const std::string& why) -> std::optional<std::vector<RawJsonMember>> {
    // The position is read at the moment of refusal, so it names the byte where scanning stopped,
    // not where the member began.
    problem = why + " at byte " + std::to_string(scan.at());
    return std::nullopt;
  };
  scan.SkipSpace();
  if (!scan.Take('{')) return refuse("no object starts");
  scan.SkipSpace();
  if (!scan.Take('}')) {
    while (true) {
      scan.SkipSpace();
      const std::size_t keyStart = scan.at();
      if (!scan.SkipString()) return refuse("no member name");
      const std::string_view key = scan.Slice(keyStart);
      scan.SkipSpace();
      if (!scan.Take(':')) return refuse("no ':' after a member name");
      scan.SkipSpace();
      const std::size_t valueStart = scan.at();
      if (!scan.SkipValue()) return refuse("a value does not end");
      members.push_back({key, scan.Slice(valueStart), scan.Slice(keyStart)});
      scan.SkipSpace();
      // After a comma the loop demands another name, so {"a":1,} is refused with "no member name"
      // at byte 7.
      if (scan.Take(',')) continue;
      if (scan.Take('}')) break;
      return refuse("neither ',' nor '}' after a value");
    }
  }
  scan.SkipSpace();
  if (!scan.AtEnd()) return refuse("text after the object");
  return members;
}

}  // namespace engine
