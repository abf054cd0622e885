// prefs and pref_set: the stored preferences, read and written with their types.
#include <limits>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/json_values.hpp"

namespace engine::automation {
namespace {

// These are the same words that "pref_set" accepts as "type", so what "prefs" reports can be sent
// back unchanged.
const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "string";
}

// Tries int, then float; std::get would throw if the value held anything but a string by then.
// Floats go through JsonNumber, so a stored 0.1f reads as 0.1.
Json ValueOf(const PrefValue& stored) {
  if (const int* i = std::get_if<int>(&stored.value)) return *i;
  if (const float* f = std::get_if<float>(&stored.value)) return JsonNumber(*f);
  return std::get<std::string>(stored.value);
}

// Works on a snapshot of the store. Each key maps to its type and value, because a whole float and
// an int could otherwise not be told apart.
Json Prefs(const Arguments&, Session& session) {
  Json prefs = Json::object();
  for (const auto& [key, stored] : session.game.prefs().Snapshot())
    prefs[key] = Json{{"type", TypeName(stored.type())}, {"value", ValueOf(stored)}};
  return Json{{"prefs", std::move(prefs)}};
}

Json PrefSet(const Arguments& args, Session& session) {
  const std::string key = args.String("key");
  if (key.empty()) throw CommandError("\"key\" cannot be empty");
  const std::string type = args.String("type");
  // The numeric branches dereference their optional without a test, so a missing "value" has to be
  // refused before them.
  if (!args.Has("value")) throw CommandError("missing \"value\"");
  PreferenceStore& store = session.game.prefs();
  if (type == "int") {
    // The limits are those of int, so the cast below cannot change the number.
    const auto value = args.OptionalInteger("value", std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
    store.SetInt(key, static_cast<int>(*value));
  } else if (type == "float") {
    // Keeps the double within what a float can hold before it is narrowed. The named type decides
    // how it is stored: 1 with "float" is saved as a float.
    const double largest = std::numeric_limits<float>::max();
    const auto value = args.OptionalNumber("value", -largest, largest);
    store.SetFloat(key, static_cast<float>(*value));
  } else if (type == "string") {
    store.SetString(key, args.String("value"));
  } else {
    throw CommandError("\"type\" must be \"int\", \"float\" or \"string\"");
  }
  // There is nothing to report beyond success, so the answer has no fields of its own.
  return Json::object();
}

}  // namespace

void AddPreferenceCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add({"prefs", R"({"cmd":"prefs"})", {}, Prefs});
  dispatcher.Add({"pref_set",
                  R"({"cmd":"pref_set","key":K,"type":"int|float|string","value":V})",
                  {"key", "type", "value"},
                  PrefSet});
}

}  // namespace engine::automation
