/*
 * Makes a random 32-digit hexadecimal id and keeps it as a line of text in the data folder.
 * LoadOrCreate answers the kept id when it reads back well-formed; otherwise it makes a new one
 * and tries to store it, except after a failed read. Renew answers its new id only once the write
 * has succeeded.
 */
#include "game/services/telemetry/install_id.hpp"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"

namespace Lumora::Util {
namespace {

std::string NewId() {
  std::random_device entropy;
  std::string id;
  id.reserve(32);
  constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = entropy();
    // Each 32-bit word gives eight digits, lowest four bits first, so 0x1234abcd becomes
    // "dcba4321"; four words make the 32 digits.
    for (int j = 0; j < 8; ++j, word >>= 4) id.push_back(kDigits[word & 0xF]);
  }
  return id;
}

// Only the end is trimmed: the newline written after the id goes, while a leading blank stays and
// makes the id malformed. Text of nothing but blanks becomes empty.
std::string Trimmed(std::string text) {
  const auto end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

engine::Outcome<std::string> InstallId::Renew(const std::filesystem::path& dataFolder) {
  std::string id = NewId();
  if (const engine::Done kept = engine::WriteFileDurably(dataFolder / kFileName, id + "\n"); !kept)
    return engine::Outcome<std::string>::Failed(kept.error);
  return {std::move(id), {}};
}

bool InstallId::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string InstallId::LoadOrCreate(const std::filesystem::path& dataFolder) {
  const auto file = dataFolder / kFileName;
  const engine::FileRead read = engine::ReadWholeFile(file);
  if (read.status == engine::FileRead::Status::Read) {
    std::string kept = Trimmed(read.bytes);
    if (IsWellFormed(kept)) return kept;
    engine::Log::Warning("install id: " + file.string() + " holds no id; a new one is made");
    // The new id is written to this same path below, even when the move fails.
    if (const auto aside = engine::MoveFileAside(file, "broken"); !aside)
      engine::Log::Error("install id: cannot set the broken file aside: " + aside.error);
  } else if (read.status == engine::FileRead::Status::Failed) {
    // Not overwritten: the kept id may come back readable.
    engine::Log::Error("install id: cannot read " + file.string() + ": " + read.error +
                       "; this run uses a passing id");
    return NewId();
  }
  std::string id = NewId();
  if (const engine::Done kept = engine::WriteFileDurably(file, id + "\n"); !kept)
    engine::Log::Error("install id: cannot keep the id in " + file.string() + ": " + kept.error);
  return id;
}

}  // namespace Lumora::Util
