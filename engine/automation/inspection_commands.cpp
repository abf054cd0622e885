// find, tree, layout and state: reading the scene and the game's named values.
#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/json_values.hpp"
#include "engine/automation/object_inspection.hpp"
#include "engine/automation/object_lookup.hpp"
#include "engine/automation/screen_layout.hpp"
#include "engine/core/inspect.hpp"
#include "engine/core/log.hpp"

namespace engine::automation {
namespace {

// No match is an ordinary answer with found set to false. A request that names no object, or names
// it twice, is refused earlier by the exception from ObjectQueryFrom.
Json Find(const Arguments& args, Session& session) {
  const ObjectQuery query = ObjectQueryFrom(args);
  const GameObject* object = FindObject(session.game.world(), query);
  if (!object) return Json{{"found", false}};
  Json fields{{"found", true}};
  // Held in a named variable because items() refers to the object it walks; a temporary would be
  // gone before the loop ran.
  Json described = DescribeObject(*object);
  // Json keeps insertion order, so these fields follow "found".
  for (auto& [key, value] : described.items()) fields[key] = std::move(value);
  return fields;
}

Json Tree(const Arguments&, Session& session) {
  Json roots = Json::array();
  for (const GameObject* root : session.game.world().Roots()) roots.push_back(TreeOf(*root));
  return Json{{"roots", std::move(roots)}};
}

// The values sit at the top level of the answer rather than in a nested object, which is why their
// names can collide with answer fields. Should a name occur twice, the later value replaces the
// earlier one.
Json State(const Arguments&, Session&) {
  Json fields = Json::object();
  for (const auto& [name, value] : Inspector::ReadAll()) {
    if (name == "ok" || name == "error") {
      Log::Warning("automation: the game value \"" + name +
                   "\" has the name of an answer field and is left out of \"state\"");
      continue;
    }
    fields[name] = JsonValue(value);
  }
  return fields;
}

}  // namespace

void AddInspectionCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add(
      {"find",
       R"({"cmd":"find","name":NAME} or {"cmd":"find","path":"a/b"}, optional "under":NAME)",
       {"name", "path", "under"},
       Find});
  dispatcher.Add({"tree", R"({"cmd":"tree"})", {}, Tree});
  // LayoutOf takes a World, so the lambda adapts it to the handler signature.
  dispatcher.Add({"layout", R"({"cmd":"layout"})", {}, [](const Arguments&, Session& session) {
                    return LayoutOf(session.game.world());
                  }});
  dispatcher.Add({"state", R"({"cmd":"state"})", {}, State});
}

}  // namespace engine::automation
