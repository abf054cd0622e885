/*
 * Turns analytics events into JSON lines and appends them to the event file. Both LogEvent forms
 * go through Collect: the line joins a queue, WriteUnwritten empties that queue oldest first, and
 * the event is then kept in memory whether or not its line reached the disk. Only the dependency
 * check runs on a thread of its own, and it touches neither queue nor list. Nothing here locks
 * them, so calls that log, read back or erase events must not overlap.
 */
#include "game/services/telemetry/json_lines_analytics_client.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Appending, with reading allowed so that a line cut short by an earlier failure can be
// ended before the next one starts.
File OpenForAppend(const std::filesystem::path& path) {
  // Append mode sends each write to the end of the file, wherever the position was moved for
  // reading, and creates the file when there is none.
  return File(std::fopen(path.c_str(), "a+b"));
}

std::string LastError() { return std::strerror(errno); }

DependencyStatus CheckFolder(const std::filesystem::path& folder) {
  if (folder.empty()) {
    Log::Error("analytics client: there is no data folder to keep events in");
    return DependencyStatus::UnavailableMissing;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("analytics client: cannot make the data folder " + folder.string() + ": " +
               ec.message());
    return DependencyStatus::UnavailablePermission;
  }
  const auto path = JsonLinesAnalyticsClient::EventFile(folder);
  if (!OpenForAppend(path)) {
    Log::Error("analytics client: cannot open " + path.string() + ": " + LastError());
    return DependencyStatus::UnavailablePermission;
  }
  return DependencyStatus::Available;
}

nlohmann::ordered_json ParameterJson(const AnalyticsParameter& parameter) {
  nlohmann::ordered_json json;
  json["name"] = parameter.name;
  const auto& stored = parameter.value.stored();
  if (const auto* i = std::get_if<std::int64_t>(&stored)) {
    json["type"] = "int";
    json["value"] = *i;
  } else if (const auto* d = std::get_if<double>(&stored)) {
    json["type"] = "double";
    if (std::isfinite(*d)) {
      json["value"] = *d;
    } else {
      Log::Warning("analytics client: parameter " + parameter.name + " is " +
                   parameter.value.text() + ", written as null");
      json["value"] = nullptr;
    }
  } else {
    json["type"] = "string";
    json["value"] = std::get<std::string>(stored);
  }
  return json;
}

// False, with errno set, when the file's last byte could not be read or the newline not
// written.
bool EndPreviousLine(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  // An empty file has no line to end and counts as success, while ftell's -1 is a failure.
  if (size <= 0) return size == 0;
  if (std::fseek(file, -1, SEEK_END) != 0) return false;
  const int last = std::fgetc(file);
  // A stream needs repositioning between a read and a write, so this seek is required even though
  // appended bytes go to the end anyway.
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  return last == '\n' || std::fputc('\n', file) != EOF;
}

}  // namespace

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient() = default;

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
  if (check_.joinable()) check_.join();
}

std::filesystem::path JsonLinesAnalyticsClient::EventFile(const std::filesystem::path& dataFolder) {
  return dataFolder / kFileName;
}

void JsonLinesAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
  // Waiting for an earlier check first keeps two from running at once; the caller blocks until
  // that one's callback has returned.
  if (check_.joinable()) check_.join();
  // The folder is read here, on the caller's thread, which is the one that may change it.
  check_ = std::jthread([folder = engine::Platform::dataFolder(), done = std::move(done)] {
    done(CheckFolder(folder));
  });
}

void JsonLinesAnalyticsClient::LogEvent(const std::string& name) { Collect({name, std::nullopt}); }

void JsonLinesAnalyticsClient::LogEvent(const std::string& name,
                                        std::span<const AnalyticsParameter> parameters) {
  Collect({name, std::vector<AnalyticsParameter>(parameters.begin(), parameters.end())});
}

void JsonLinesAnalyticsClient::Collect(AnalyticsEvent event) {
  if (!collecting_) {
    Log::Warning("analytics client: collection is not enabled; event " + event.key + " dropped");
    return;
  }
  // With 1024 lines waiting, the oldest goes before the new one comes in, so the queue stays
  // within the limit.
  if (unwritten_.size() >= kUnwrittenLimit) {
    Log::Error("analytics client: " + std::to_string(unwritten_.size()) +
               " events could not be written; the oldest is dropped");
    unwritten_.pop_front();
  }
  unwritten_.push_back(JsonLine(event, engine::DateTime::UtcNow()));
  WriteUnwritten(event.key);
  // Comes last because it moves the event away, and the two steps before it still need its key and
  // parameters.
  Record(std::move(event));
}

void JsonLinesAnalyticsClient::Record(AnalyticsEvent event) {
  recorded_.push_back(std::move(event));
  if (recorded_.size() > kRecordedLimit)
    recorded_.erase(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(
                                                               recorded_.size() - kRecordedLimit));
}

void JsonLinesAnalyticsClient::WriteUnwritten(const std::string& eventKey) {
  const auto path = EventFile(engine::Platform::dataFolder());
  const auto fail = [&](const std::string& what) {
    Log::Error("analytics client: event " + eventKey + " not written to " + path.string() + " (" +
               what + "); " + std::to_string(unwritten_.size()) + " events wait to be written");
  };
  // An empty folder would leave a bare file name, relative to the working directory, so the file
  // is not opened then.
  if (engine::Platform::dataFolder().empty()) return fail("there is no data folder");
  File file = OpenForAppend(path);
  if (!file) return fail(LastError());
  if (!EndPreviousLine(file.get())) return fail(LastError());
  while (!unwritten_.empty()) {
    // A line leaves the queue only after its flush succeeded. If the disk fills after half a line,
    // the line stays at the front; the next call ends the half with a newline and writes the line
    // whole.
    const std::string line = unwritten_.front() + '\n';
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size() ||
        std::fflush(file.get()) != 0)
      return fail(LastError());
    unwritten_.pop_front();
  }
  // Released first, so that the result of the close can be checked without the pointer closing the
  // file a second time.
  if (std::fclose(file.release()) != 0) fail(LastError());
}

bool JsonLinesAnalyticsClient::EraseCollected() {
  // Lines still waiting must go too, or the next event would write them into a new file.
  unwritten_.clear();
  recorded_.clear();
  const auto folder = engine::Platform::dataFolder();
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(EventFile(folder), ec);
  if (ec)
    Log::Error("analytics client: cannot remove " + EventFile(folder).string() + ": " +
               ec.message());
  return !ec;
}

std::string JsonLinesAnalyticsClient::JsonLine(const AnalyticsEvent& event,
                                               const engine::DateTime& loggedAt) {
  nlohmann::ordered_json json;
  json["time"] = loggedAt.Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'").value_or("");
  json["event"] = event.key;
  // No parameters and an empty list differ: the first leaves the member out, the second writes [].
  if (event.parameters) {
    json["parameters"] = nlohmann::ordered_json::array();
    for (const auto& parameter : *event.parameters)
      json["parameters"].push_back(ParameterJson(parameter));
  }
  // Indent -1 puts everything on one line, and newlines inside strings are escaped, so one event
  // stays one line. Invalid UTF-8 is replaced, where the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Lumora::Util
