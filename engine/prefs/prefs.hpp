#pragma once
// The game's access to the preference store of the running game: the store the run's host
// opened, none in a run without a host.
#include <string>

#include "engine/prefs/preference_store.hpp"

namespace engine {

class Prefs {
 public:
  static void SetStore(PreferenceStore* store);
  [[nodiscard]] static PreferenceStore* store();

  [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
  [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
  [[nodiscard]] static std::string GetString(const std::string& key,
                                             const std::string& defaultValue = "");
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

 private:
  static PreferenceStore& Require();
};

}  // namespace engine
