/*
 * Reads the argument words into one LaunchOptions value, or stops at the first malformed word with
 * a message. Parse only builds the value; SetActive stores it in the state of the current run,
 * where Active finds it. Words with an unknown "--" name go in order into one flat list, together
 * with the value that follows them, and ExtraValue and HasExtra search that list later.
 */
#include "engine/platform/launch_options.hpp"

#include <charconv>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// Splits at the first 'x' and needs each half to be a number to its last character: "1560x720"
// gives 1560 and 720, while "1560x720p" fails because the second parse stops at 'p'. Both sides
// must lie in 1 to 16384. On false, w and h may already have been changed.
bool ParseScreen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto r1 = std::from_chars(begin, begin + x, w);
  auto r2 = std::from_chars(begin + x + 1, begin + text.size(), h);
  return r1.ec == std::errc{} && r1.ptr == begin + x && r2.ec == std::errc{} &&
         r2.ptr == begin + text.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string LaunchOptions::Usage(std::string_view program) {
  const std::string indent = UsageIndent(program);
  return "usage: " + std::string(program) +
         " [--headless] [--automation] [--data-dir DIR] [--assets DIR]\n" + indent +
         "[--lang CODE] [--country CODE] [--screen WxH] [--scene NAME]\n" + indent +
         "[--frames N]\n";
}

std::string LaunchOptions::UsageIndent(std::string_view program) {
  // For the program "game" this is 7 + 4 + 1 = 12 spaces, the column where the first option starts
  // after "usage: game ".
  return std::string(std::string_view("usage: ").size() + program.size() + 1, ' ');
}

Outcome<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args) {
  LaunchOptions o;
  auto fail = [](std::string message) {
    return Outcome<LaunchOptions>::Failed(std::move(message));
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word by moving the loop's own index, so the loop does not read that word
    // again as an option. False means the command line ended, and `out` is then unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--automation") {
      o.automation = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return fail("--assets needs a folder");
      o.assetsDir = v;
    } else if (a == "--lang") {
      if (!value(o.language)) return fail("--lang needs a language code");
    } else if (a == "--country") {
      if (!value(o.country)) return fail("--country needs a country code");
    } else if (a == "--screen") {
      if (!value(v) || !ParseScreen(v, o.screenWidth, o.screenHeight))
        return fail("--screen needs WIDTHxHEIGHT, such as 1560x720");
    } else if (a == "--scene") {
      if (!value(o.scene)) return fail("--scene needs a scene name");
    } else if (a == "--frames") {
      if (!value(v)) return fail("--frames needs a number");
      auto r = std::from_chars(v.data(), v.data() + v.size(), o.frames);
      // from_chars stops quietly at the first character that is no digit, so the end is checked
      // too: "10s" is refused. A negative count is refused as well, which leaves -1 to the default
      // alone.
      if (r.ec != std::errc{} || r.ptr != v.data() + v.size() || o.frames < 0)
        return fail("--frames needs a number");
    } else if (a.starts_with("--")) {
      // Later layers read their own options; keep the value that follows, if any.
      o.extra.push_back(a);
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) o.extra.push_back(args[++i]);
    } else {
      return fail("unexpected argument: " + a);
    }
  }
  return {std::move(o), {}};
}

namespace {
// The options the run's host was started with; a run without a host has the defaults.
struct ActiveLaunchOptions {
  LaunchOptions options;
};

// Active() hands out a reference to this one object, so a later SetActive in the same run changes
// what that reference shows.
LaunchOptions& ActiveOptions() { return RunState<ActiveLaunchOptions>().options; }
}  // namespace

const LaunchOptions& LaunchOptions::Active() { return ActiveOptions(); }

void LaunchOptions::SetActive(LaunchOptions options) { ActiveOptions() = std::move(options); }

std::optional<std::string> LaunchOptions::ExtraValue(std::string_view option) const {
  // Written as i + 1 < size so that an empty list ends the loop at once instead of wrapping below
  // zero. An occurrence without a value is passed over, and a later one that has a value still
  // counts.
  for (std::size_t i = 0; i + 1 < extra.size(); ++i)
    if (extra[i] == option && !extra[i + 1].starts_with("--")) return extra[i + 1];
  return std::nullopt;
}

bool LaunchOptions::HasExtra(std::string_view option) const {
  for (const auto& word : extra)
    if (word == option) return true;
  return false;
}

}  // namespace engine
