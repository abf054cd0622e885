/*
 * Shows the words of a spoken line for as long as its clip plays. Show finds the words, makes the
 * bar if the run has none yet, and notes the player and its clip path; Update compares the player
 * with those notes each frame and hides the strip once they no longer match. The bar itself stays
 * and is reused for the next line, since Hide switches off only the strip.
 */
#include "game/sound/caption_bar.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/translation_table.hpp"
#include "game/services/platform/language.hpp"

namespace Lumora::Util {
namespace {

// The strip behind the words; the words themselves are its child "caption".
constexpr const char* kBox = "captionBox";

// The run's bar (made with the first caption) and its captions table (read on first use).
struct CaptionRunState {
  engine::Ref<CaptionBar> bar;
  std::optional<engine::TranslationTable> table;
};

CaptionRunState& State() { return engine::RunState<CaptionRunState>(); }

engine::Ref<CaptionBar>& Bar() { return State().bar; }

}  // namespace

const engine::TranslationTable& CaptionBar::Table() {
  std::optional<engine::TranslationTable>& table = State().table;
  // A reload assigns a new table into the same run state, so a reference returned earlier should
  // not be kept across calls.
  if (!table || table->Stale()) table = engine::TranslationTable::Load(kCaptionsTable);
  return *table;
}

bool CaptionBar::Enabled() {
  // Without a preference store captions count as off, and the key is not read.
  return engine::Prefs::store() && engine::Prefs::GetInt(kCaptionsKey, 0) == 1;
}

void CaptionBar::SetEnabled(bool on) {
  engine::Prefs::SetInt(kCaptionsKey, on ? 1 : 0);
  if (!on)
    if (CaptionBar* bar = Existing()) bar->Hide();
}

CaptionBar* CaptionBar::Existing() { return Bar().get(); }

std::string CaptionBar::WordsOf(const std::string& linePath, const std::string& code) {
  const std::string language =
      code.empty() ? LumoLanguageManager::GetLanguageCode(LumoLanguageManager::ContentsLanguage())
                   : code;
  // The requested language comes first, then English: a line missing in "ko" gives its "en" words,
  // and one missing in both gives an empty string, which Show treats as unknown.
  if (auto words = Table().Find(linePath, language)) return *words;
  if (auto words = Table().Find(linePath, "en")) return *words;
  return "";
}

void CaptionBar::Show(const engine::AudioSource& player, const std::string& linePath,
                      const std::string& code) {
  if (!Enabled()) return;
  const std::string words = WordsOf(linePath, code);
  if (words.empty()) {
    engine::Log::Warning("captions: no words for the spoken line " + linePath +
                         "; run tools/voices/generate");
    return;
  }
  CaptionBar* bar = Existing();
  if (!bar) {
    engine::GameObject* root = engine::Prefabs::Instantiate(kPrefabPath);
    bar = root ? root->GetComponent<CaptionBar>() : nullptr;
    if (!bar) {
      engine::Log::Error(std::string("captions: the prefab ") + kPrefabPath + " cannot be shown");
      // A prefab root without the component is removed again, and Bar() stays unset, so the next
      // caption tries anew.
      if (root) engine::World::Require().Destroy(root);
      return;
    }
    engine::World::Require().MarkPersistent(root);
    Bar() = bar;
  }
  // The reference needs a non-const pointer, but the bar only reads the player's state through it.
  bar->speaking_ = const_cast<engine::AudioSource*>(&player);
  // The path is kept beside the player because the sound manager reuses its pooled players, so the
  // same player may soon be playing a different line.
  bar->clipPath_ = player.clip() ? player.clip()->path : "";
  if (engine::Text* text = bar->text_.get()) text->text = words;
  if (engine::GameObject* box = bar->gameObject().FindChild(kBox)) box->SetActive(true);
}

void CaptionBar::Awake() {
  // The raw pointer set by the prefab goes into a Ref, which Show can test before it writes the
  // words.
  text_ = captionText;
  Hide();
}

bool CaptionBar::showing() const {
  const engine::GameObject* box = gameObject().FindChild(kBox);
  return box && box->activeSelf();
}

void CaptionBar::Update() {
  if (!showing()) return;
  const engine::AudioSource* player = speaking_.get();
  // The line is over when its player stopped or went on to another clip.
  if (!player || !player->isPlaying() || !player->clip() || player->clip()->path != clipPath_)
    Hide();
}

void CaptionBar::Hide() {
  // Forgetting the player and path here means that a hidden bar follows nothing until the next
  // Show.
  speaking_ = nullptr;
  clipPath_.clear();
  if (engine::GameObject* box = gameObject().FindChild(kBox)) box->SetActive(false);
}

}  // namespace Lumora::Util
