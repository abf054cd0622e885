#pragma once
// The small state that outlives every scene: the once-only tutorial flags and the
// runner's best score, kept in the preference store.
class GameData {
 public:
  static void SaveTutorialStateMix();
  [[nodiscard]] static bool GetTutorialStateMix();
  static void SaveTutorialStateMixRotate();
  [[nodiscard]] static bool GetTutorialStateMixRotate();
  static void SaveTutorialStateNext();
  [[nodiscard]] static bool GetTutorialStateNext();
  static void SaveTutorialStateSauce();
  [[nodiscard]] static bool GetTutorialStateSauce();
  static void SaveGameMaxScore(float score);
  [[nodiscard]] static float GetGameMaxScore();
};
