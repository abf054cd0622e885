/*
 * Turns the naming arguments of a request into an ObjectQuery and resolves it against the world.
 * Parsing throws on a malformed request, whereas a lookup that finds nothing returns nullptr,
 * leaving each command to decide whether that is an error.
 */
#include "engine/automation/object_lookup.hpp"

#include <vector>

namespace engine::automation {

std::string ObjectQuery::Describe() const {
  std::string text = "\"" + path + "\"";
  if (under) text += " under \"" + *under + "\"";
  return text;
}

bool NamesObject(const Arguments& args) { return args.Has("name") || args.Has("path"); }

ObjectQuery ObjectQueryFrom(const Arguments& args) {
  auto name = args.OptionalString("name");
  auto path = args.OptionalString("path");
  if (name && path) throw CommandError("give \"name\" or \"path\", not both");
  if (!name && !path) throw CommandError("missing \"name\" (or \"path\")");
  // From here on "name" and "path" are treated alike, so a "name" may contain slashes too.
  ObjectQuery query{name ? *name : *path, args.OptionalString("under")};
  if (query.path.empty()) throw CommandError("an object name cannot be empty");
  if (query.under && query.under->empty()) throw CommandError("\"under\" cannot be empty");
  return query;
}

GameObject* FindObject(const World& world, const ObjectQuery& query) {
  const GameObject* under = nullptr;
  if (query.under) {
    under = world.FindByPath(*query.under, true);
    // Without this return, the null `under` would reach the second search as if no "under" had
    // been given.
    if (!under) return nullptr;
  }
  return world.FindByPath(query.path, true, under);
}

std::string FullPath(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // Collected from the object up to its root, then joined in reverse: Mix inside go_steps gives
  // "go_steps/Mix".
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

}  // namespace engine::automation
