/*
 * Maps usable languages to the rows of an OptionDropdown and chosen rows back to languages. Start
 * builds the rows and dicLanguageInfo in one pass, selects the current language and then
 * subscribes; from there the dropdown's events drive the picture, the item references and the
 * stored language. nSelectValue holds the row last accepted, which is the row to highlight on
 * opening and to return to when the blank row is tapped.
 */
#include "game/settings/dropdown_contents_language.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"

using Lumora::Util::AnalyticsParams;
using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::LumoLanguageManager;

namespace {

constexpr const char* kHighlighted = "Highlighted";

// The animator is looked up on the object that owns the toggle; an item without either one is
// passed over.
void PlayOnItem(engine::GameObject& item, const std::string& state) {
  auto* toggle = item.GetComponent<engine::Toggle>();
  auto* animator = toggle ? toggle->gameObject().GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->Play(state);
}

}  // namespace

// If this runs before Start has filled imageRef_, ShowPicture finds the image itself.
void DropdownContentsLanguage::OnEnable() { ShowPicture(offImage); }

void DropdownContentsLanguage::Start() {
  image = gameObject().GetComponent<engine::Image>();
  languageDropDown = gameObject().GetComponent<OptionDropdown>();
  imageRef_ = image;
  dropdownRef_ = languageDropDown;
  if (!languageDropDown) {
    engine::Log::Error("DropdownContentsLanguage: " + name() +
                       " has no dropdown; the content language cannot be changed here");
    return;
  }

  // The two Chinese scripts share one entry; only the generic one is offered.
  std::vector<LanguageId> languages = LumoLanguageManager::usableLanguages();
  // A current language that is one of these two finds no row below and leaves the menu with
  // kNoValue and no label.
  std::erase_if(languages, [](LanguageId l) {
    return l == LanguageId::ChineseSimplified || l == LanguageId::ChineseTraditional;
  });
  std::vector<OptionDropdown::OptionData> options;
  dicLanguageInfo.clear();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Row number and map key must stay equal. Three languages take keys 0 to 2; the blank row 3
    // gets no key, and OnValueChanged recognises it by that.
    dicLanguageInfo[static_cast<int>(i)] = languages[i];
    options.push_back({LumoLanguageManager::GetLanguageName(languages[i])});
  }
  options.push_back({std::string()});

  // AddOptions appends, so options left in the dropdown would shift the rows away from the map's
  // keys.
  languageDropDown->ClearOptions();
  languageDropDown->AddOptions(options);
  languageDropDown->RefreshShownValue();
  const LanguageId current = LumoLanguageManager::ContentsLanguage();
  const auto found = std::find(languages.begin(), languages.end(), current);
  nSelectValue = found == languages.end() ? OptionDropdown::kNoValue
                                          : static_cast<int>(found - languages.begin());
  languageDropDown->SetValueWithoutNotify(nSelectValue);
  engine::Log::Info("langCode" + std::string(engine::SystemLanguageName(current)));
  engine::Log::Info("nSelectValue : " + std::to_string(nSelectValue));

  // Subscribed only now, so that showing the current language is not taken as a choice.
  engine::Ref<DropdownContentsLanguage> self = this;
  // The listeners hold a checked reference instead of this, so an event that comes after the menu
  // is gone does nothing.
  languageDropDown->onValueChanged.AddListener([self](int id) {
    if (auto* menu = self.get()) menu->OnValueChanged(id);
  });
  languageDropDown->onListShown.AddListener([self] {
    if (auto* menu = self.get()) menu->OnListShown();
  });
  languageDropDown->onListHidden.AddListener([self] {
    if (auto* menu = self.get()) menu->OnListHidden();
  });
}

std::vector<engine::GameObject*> DropdownContentsLanguage::items() const {
  // lstItem_ is not cleared when the list closes, so references whose object has gone are skipped
  // here.
  std::vector<engine::GameObject*> out;
  for (const auto& item : lstItem_)
    if (engine::GameObject* o = item.get()) out.push_back(o);
  return out;
}

void DropdownContentsLanguage::OnListShown() {
  ShowPicture(onImage);
  // The dropdown makes new items at each opening, so the old references are of no more use.
  lstItem_.clear();
  OptionDropdown* dropdown = dropdownRef_.get();
  engine::GameObject* list = dropdown ? dropdown->list() : nullptr;
  engine::GameObject* content = list ? list->FindPath(OptionDropdown::kContentPath) : nullptr;
  // With three languages and a content that held nothing before, the children are the template at
  // 0, the languages at 1 to 3 and the blank at 4. The loop takes 1 to 3, so lstItem_[0] is row 0
  // and nSelectValue can index it directly.
  if (!content) return;
  // The first child is the item template and the last the empty option.
  for (std::size_t i = 1; i + 1 < content->childCount(); ++i)
    lstItem_.emplace_back(content->GetChild(i));
  if (nSelectValue >= 0 && nSelectValue < static_cast<int>(lstItem_.size()))
    if (engine::GameObject* selected = lstItem_[static_cast<std::size_t>(nSelectValue)].get())
      PlayOnItem(*selected, kHighlighted);
}

void DropdownContentsLanguage::OnListHidden() { ShowPicture(offImage); }

void DropdownContentsLanguage::SendMessageChangeValue(const std::string& aniName) {
  for (engine::GameObject* item : items()) PlayOnItem(*item, aniName);
}

void DropdownContentsLanguage::OnValueChanged(int id) {
  ShowPicture(offImage);
  // The way back from the blank row uses the silent setter, because SetValue would raise
  // onValueChanged and enter this method again.
  if (const auto chosen = dicLanguageInfo.find(id); chosen != dicLanguageInfo.end()) {
    nSelectValue = id;
    LumoLanguageManager::SetContentsLanguage(chosen->second);
  } else if (OptionDropdown* dropdown = dropdownRef_.get()) {
    // The empty last row names no language: the language and its row stay as they were,
    // and so does the label.
    dropdown->SetValueWithoutNotify(nSelectValue);
    dropdown->RefreshShownValue();
  }
  // Read back after the choice, so a tap on the blank row reports the language still in force.
  const std::string code =
      LumoLanguageManager::GetLanguageCode(LumoLanguageManager::ContentsLanguage());
  LumoAnalyticsManager::SendEventLog("language_tap", AnalyticsParams{{"type", code}});
  if (LumoLanguageManager::ContentsLanguageChanged().listenerCount() == 0)
    engine::Log::Info("DropdownContentsLanguage: nothing on screen speaks the new language");
}

void DropdownContentsLanguage::ShowPicture(const std::shared_ptr<engine::Sprite>& picture) {
  engine::Image* own = imageRef_.get();
  if (!own) own = gameObject().GetComponent<engine::Image>();
  if (own && picture) own->SetSprite(picture);
}
