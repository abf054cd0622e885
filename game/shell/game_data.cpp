#include "game/shell/game_data.hpp"

#include <string>

#include "engine/prefs/prefs.hpp"

namespace {

using engine::Prefs;

// Written once, never cleared; presence is the whole answer.
void SaveOnce(const std::string& key) {
  if (!Prefs::HasKey(key)) Prefs::SetInt(key, 1);
}

}  // namespace

void GameData::SaveTutorialStateMix() { SaveOnce("TutorialStateMix"); }
bool GameData::GetTutorialStateMix() { return Prefs::HasKey("TutorialStateMix"); }
void GameData::SaveTutorialStateMixRotate() { SaveOnce("TutorialStateMixRotate"); }
bool GameData::GetTutorialStateMixRotate() { return Prefs::HasKey("TutorialStateMixRotate"); }
void GameData::SaveTutorialStateNext() { SaveOnce("TutorialStateNext"); }
bool GameData::GetTutorialStateNext() { return Prefs::HasKey("TutorialStateNext"); }
// The sauce hint's key has no "Sauce" in it; installed games already store it so.
void GameData::SaveTutorialStateSauce() { SaveOnce("TutorialState"); }
bool GameData::GetTutorialStateSauce() { return Prefs::HasKey("TutorialState"); }
void GameData::SaveGameMaxScore(float score) { Prefs::SetFloat("MaxScore", score); }
float GameData::GetGameMaxScore() { return Prefs::GetFloat("MaxScore", 0); }
