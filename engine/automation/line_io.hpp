#pragma once
// Request lines in, answer lines out.
#include <cstdio>
#include <string>

#include "engine/automation/session.hpp"

namespace engine::automation {

// The next line without its line ending ("\n" or "\r\n"); false at the end of input with
// nothing read.
bool ReadLine(std::FILE* in, std::string& line);
// One JSON line, flushed at once. Text that is not valid UTF-8 is replaced, never
// refused, so that any log line can be answered. False when the output is gone.
bool WriteAnswer(std::FILE* out, const Json& answer);

}  // namespace engine::automation
