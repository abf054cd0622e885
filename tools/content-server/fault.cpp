#include "tools/content-server/fault.hpp"

#include <charconv>

#include "engine/text/ascii.hpp"

namespace content_server {
namespace {

// Ten minutes, 600000 ms.
constexpr std::int64_t kLongestSlowMs = 10 * 60 * 1000;
// The first factor is 64-bit so that the product, 17179869184, does not overflow an int.
constexpr std::int64_t kLargestHugeBytes = std::int64_t{16} * 1024 * 1024 * 1024;

// The whole text must be one decimal number within low and high, both included. Empty text, "12x",
// "+5" and values too big for 64 bits give nothing.
std::optional<std::int64_t> Number(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

engine::Outcome<Fault> ParseFault(std::string_view text) {
  using Answer = engine::Outcome<Fault>;
  const auto colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  const std::string_view arg = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  const bool hasArg = colon != std::string_view::npos;
  auto needsNumber = [&](FaultKind k, std::int64_t low, std::int64_t high,
                         const char* what) -> Answer {
    const auto n = Number(arg, low, high);
    if (!n)
      return Answer::Failed(std::string(kind) + " needs " + what + " from " + std::to_string(low) +
                            " to " + std::to_string(high));
    return {Fault{k, *n, ""}, {}};
  };
  auto noArg = [&](FaultKind k) -> Answer {
    if (hasArg) return Answer::Failed(std::string(kind) + " takes no argument");
    return {Fault{k, 0, ""}, {}};
  };
  if (kind == "status") return needsNumber(FaultKind::Status, 100, 599, "an HTTP status");
  if (kind == "slow") return needsNumber(FaultKind::Slow, 0, kLongestSlowMs, "milliseconds");
  if (kind == "huge") return needsNumber(FaultKind::Huge, 0, kLargestHugeBytes, "a byte count");
  if (kind == "short") return needsNumber(FaultKind::Short, 0, kLargestHugeBytes, "a byte count");
  if (kind == "endless") return noArg(FaultKind::Endless);
  if (kind == "empty") return noArg(FaultKind::Empty);
  if (kind == "drop") return noArg(FaultKind::Drop);
  if (kind == "garbage") return noArg(FaultKind::Garbage);
  if (kind == "clear") return noArg(FaultKind::Clear);
  if (kind == "redirect") {
    // The target goes into a header line as it is.
    if (arg.empty() || arg.find_first_of("\r\n") != std::string_view::npos)
      return Answer::Failed("redirect needs a target on one line");
    return {Fault{FaultKind::Redirect, 0, std::string(arg)}, {}};
  }
  return Answer::Failed(
      "unknown fault kind \"" + std::string(kind) +
      "\" (status:CODE, slow:MS, drop, garbage, redirect:URL, huge:BYTES, endless, "
      "short:BYTES, empty, clear)");
}

std::string Describe(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::Status: return "status:" + std::to_string(fault.number);
    case FaultKind::Slow: return "slow:" + std::to_string(fault.number);
    case FaultKind::Drop: return "drop";
    case FaultKind::Garbage: return "garbage";
    case FaultKind::Redirect: return "redirect:" + fault.text;
    case FaultKind::Huge: return "huge:" + std::to_string(fault.number);
    case FaultKind::Endless: return "endless";
    case FaultKind::Short: return "short:" + std::to_string(fault.number);
    case FaultKind::Empty: return "empty";
    case FaultKind::Clear: return "clear";
  }
  return "clear";
}

// Allows "*" or 1 to 64 letters, digits, "-", "_" and ".". A slash is refused, since a route is
// one path segment.
bool IsRouteName(std::string_view route) {
  if (route == kEveryRoute) return true;
  if (route.empty() || route.size() > 64) return false;
  for (char c : route) {
    const bool ok = engine::IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

engine::Outcome<RouteFault> ParseRouteFault(std::string_view text) {
  using Answer = engine::Outcome<RouteFault>;
  // The first "=" ends the route, so "version=redirect:/x?a=b" keeps "a=b" in the target.
  const auto equals = text.find('=');
  if (equals == std::string_view::npos)
    return Answer::Failed("expected ROUTE=KIND[:ARG], got \"" + std::string(text) + "\"");
  const std::string_view route = text.substr(0, equals);
  if (!IsRouteName(route))
    return Answer::Failed("not a route name: \"" + std::string(route) + "\"");
  auto fault = ParseFault(text.substr(equals + 1));
  if (!fault) return Answer::Failed(std::move(fault.error));
  return {RouteFault{std::string(route), std::move(*fault.value)}, {}};
}

void FaultTable::Set(const std::string& route, const Fault& fault) {
  std::scoped_lock lock(mutex_);
  // Clear is carried out and not stored, so For() never returns it. Clearing one route still
  // leaves it under a fault set on "*".
  if (fault.kind != FaultKind::Clear) {
    // A fault set on "*" is one more entry under that key; the routes' own faults stay and win in
    // For().
    faults_[route] = fault;
  } else if (route == kEveryRoute) {
    faults_.clear();
  } else {
    faults_.erase(route);
  }
}

std::optional<Fault> FaultTable::For(const std::string& route) const {
  std::scoped_lock lock(mutex_);
  if (auto it = faults_.find(route); it != faults_.end()) return it->second;
  if (auto it = faults_.find(std::string(kEveryRoute)); it != faults_.end()) return it->second;
  return std::nullopt;
}

// A copy taken under the lock, so later calls to Set() do not change what the caller walks
// through.
std::map<std::string, Fault> FaultTable::All() const {
  std::scoped_lock lock(mutex_);
  return faults_;
}

}  // namespace content_server
