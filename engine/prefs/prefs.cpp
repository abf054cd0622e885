/*
 * Forwards static preference calls to the store registered for the current run, kept as a plain
 * pointer that is never deleted here. SetStore() has to come first: while no store is set, store()
 * answers nullptr and the read, write and save calls throw.
 */
#include "engine/prefs/prefs.hpp"

#include <stdexcept>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

struct RunPrefs {
  PreferenceStore* store = nullptr;
};

}  // namespace

void Prefs::SetStore(PreferenceStore* store) { RunState<RunPrefs>().store = store; }
PreferenceStore* Prefs::store() { return RunState<RunPrefs>().store; }

// A missing store becomes an exception here, so a read made too early cannot pass for a key that
// merely has its default value.
PreferenceStore& Prefs::Require() {
  PreferenceStore* store = Prefs::store();
  if (!store) throw std::logic_error("no preference store: the game has not started");
  return *store;
}

int Prefs::GetInt(const std::string& key, int d) { return Require().GetInt(key, d); }
float Prefs::GetFloat(const std::string& key, float d) { return Require().GetFloat(key, d); }
std::string Prefs::GetString(const std::string& key, const std::string& d) {
  return Require().GetString(key, d);
}
bool Prefs::HasKey(const std::string& key) { return Require().HasKey(key); }
void Prefs::SetInt(const std::string& key, int v) { Require().SetInt(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Require().SetFloat(key, v); }
void Prefs::SetString(const std::string& key, const std::string& v) { Require().SetString(key, v); }
void Prefs::DeleteKey(const std::string& key) { Require().DeleteKey(key); }
void Prefs::DeleteAll() { Require().DeleteAll(); }
void Prefs::Save() { Require().Save(); }

}  // namespace engine
