#pragma once
// The caption at the bottom of the screen: while a spoken line plays, its words in the
// content language, for a grown-up who plays along with the sound low or a child who
// hears less well. Shown only when the preference "captions" is 1 (off by default). The
// words come from the captions table "text/voice_captions", which tools/voices/generate
// writes from the same list of lines the voices are spoken from, so every line has them.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/translation_table.hpp"
#include "engine/ui/graphic.hpp"

namespace Lumora::Util {

class CaptionBar : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/CaptionBar";
  static constexpr const char* kCaptionsTable = "text/voice_captions";
  static constexpr const char* kCaptionsKey = "captions";

  // Captions on or off, stored at once.
  [[nodiscard]] static bool Enabled();
  static void SetEnabled(bool on);

  // Shows the words of `linePath` ("Sounds/main/delicious") in the language `code` of the
  // clip that `player` plays (the words heard), while it plays it, when captions are on; a
  // line the table does not know shows nothing, with a warning.
  static void Show(const engine::AudioSource& player, const std::string& linePath,
                   const std::string& code);
  // The captions table, as loaded; read again when the assets it came from change.
  [[nodiscard]] static const engine::TranslationTable& Table();
  // The bar, or nullptr before the first caption.
  [[nodiscard]] static CaptionBar* Existing();
  // The words in the language with `code` (the content language's when empty); English
  // when the table has none in it.
  [[nodiscard]] static std::string WordsOf(const std::string& linePath,
                                           const std::string& code = "");

  // Set by the prefab: the text that shows the words (the object "caption").
  engine::Text* captionText = nullptr;

  void Awake() override;
  void Update() override;

  [[nodiscard]] bool showing() const;

 private:
  void Hide();
  engine::Ref<engine::Text> text_;
  engine::Ref<engine::AudioSource> speaking_;
  std::string clipPath_;
};

}  // namespace Lumora::Util
