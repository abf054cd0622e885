/*
 * Builds the settings popup from its prefab, fills its texts and binds its buttons. Open creates
 * it and lifts it above the other popups; Awake then relies on SettingPopupInfo, which runs again
 * at each change of the content language. The three document buttons meet in
 * OpenDocumentAfterGate, which asks a ParentalGate shown over the popup and opens the address only
 * on a pass; the parents' corner takes the same way with a callback of its own.
 */
#include "game/settings/settings_popup.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/back_handler.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/document_link.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/settings/parental_gate.hpp"

using engine::GameObject;
using engine::Log;
using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

namespace {

engine::Text* TextOf(GameObject* object) {
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

GameObject* FindBelow(const GameObject& root, const std::string& name) {
  return engine::World::Require().FindByPath(name, true, &root);
}

}  // namespace

SettingsPopup* SettingsPopup::Open() {
  // No language given: the device's, as every template the loader makes.
  const std::string path = kPrefabPath;
  GameObject* root = Lumora::Util::LumoResourceLoader::Instantiate(path);
  auto* popup = root ? root->GetComponent<SettingsPopup>() : nullptr;
  if (!popup) {
    Log::Error("SettingsPopup: the prefab " + path + " cannot be shown");
    // A root made without the component would otherwise stay in the scene with nothing to close
    // it.
    if (root) engine::World::Require().Destroy(root);
    return nullptr;
  }
  // A popup opened over another is drawn, and touched, above it.
  if (auto* canvas = root->GetComponent<engine::Canvas>()) {
    // The order only grows during the loop, so the new popup ends above each canvas visited:
    // starting at 5 with others at 5 and 6, it goes to 6 and then to 7, while one starting at 10
    // stays there. The new popup itself must be skipped, or it would raise itself.
    for (SettingsPopup* other : engine::World::Require().FindComponents<SettingsPopup>(true)) {
      auto* below = other != popup ? other->gameObject().GetComponent<engine::Canvas>() : nullptr;
      if (below && below->sortingOrder >= canvas->sortingOrder)
        canvas->sortingOrder = below->sortingOrder + 1;
    }
  }
  return popup;
}

void SettingsPopup::Awake() {
  SettingPopupInfo();
  // A language chosen in the popup shows in its own texts at once.
  engine::Ref<SettingsPopup> self = this;
  // The back key closes it, as its close button does.
  gameObject().AddComponent<engine::BackHandler>()->onBack = [self] {
    if (SettingsPopup* popup = self.get()) popup->ClosePopup();
  };
  // The new language is not passed on, because SettingPopupInfo fetches each text afresh through
  // TermText. The lambda holds a Ref instead of `this`, so a call after the popup is gone does
  // nothing.
  languageChanged_ =
      Lumora::Util::LumoLanguageManager::ContentsLanguageChanged().Connect([self](LanguageId) {
        if (SettingsPopup* popup = self.get()) popup->SettingPopupInfo();
      });
}

// Must stay repeatable, since it runs at creation and again on each language change: the groups
// are looked up anew and the buttons' old listeners are dropped before new ones are added.
void SettingsPopup::SettingPopupInfo() {
  GameObject& root = gameObject();
  groupLabel = root.FindChild("group_label");
  groupWeblink = root.FindChild("group_weblink");
  if (!groupLabel) groupLabel = FindBelow(root, "group_label");
  if (!groupWeblink) groupWeblink = FindBelow(root, "group_weblink");
  groupLabelRef_ = groupLabel;
  groupWeblinkRef_ = groupWeblink;

  if (engine::Text* title = TextOf(FindBelow(root, "popup_title")))
    title->text = TermText::Get("setting_popup");
  else
    Log::Warning("SettingsPopup: no popup_title text in " + root.name());

  if (engine::Text* label = groupLabel ? TextOf(FindBelow(*groupLabel, "label_language")) : nullptr)
    label->text = TermText::Get("desc_content_language");
  else
    Log::Warning("SettingsPopup: no label_language text in group_label");

  // The title and the language label are already set by now, so without this group the popup still
  // shows them and lacks only its links.
  if (!groupWeblink) {
    Log::Error("SettingsPopup: no group_weblink; the documents cannot be opened");
    return;
  }
  // One row per document: the button's name under the group, the name of the text below that
  // button, the term that fills it and the method a press calls.
  struct Link {
    const char* button;
    const char* text;
    const char* termKey;
    void (SettingsPopup::*open)();
  };
  const Link links[] = {
      {"btn_policy", "txt_policy", "policy", &SettingsPopup::OpenPrivacyPolicy},
      {"btn_license", "txt_license", "open_source_license", &SettingsPopup::OpenOLS},
      {"btn_terms", "txt_terms", "terms_service", &SettingsPopup::OpenTerms},
  };
  engine::Ref<SettingsPopup> self = this;
  for (const Link& link : links) {
    GameObject* object = groupWeblink->FindChild(link.button);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      Log::Warning(std::string("SettingsPopup: no button ") + link.button + " in group_weblink");
      continue;
    }
    // Without this, one language change would leave two listeners on the button, and a single
    // press would ask two gates.
    button->onClick.RemoveAllListeners();
    // Copied out of the row because the table is a local that ends with this call, while the
    // listener lives on with the button.
    const auto open = link.open;
    button->onClick.AddListener([self, open] {
      if (SettingsPopup* popup = self.get()) (popup->*open)();
    });
    if (engine::Text* text = TextOf(FindBelow(*object, link.text)))
      text->text = TermText::Get(link.termKey);
    else
      Log::Warning(std::string("SettingsPopup: no text ") + link.text + " on " + link.button);
  }
}

// A gate still open over the popup is its child and goes with it; its OnDestroy then reports a
// fail, so nothing opens.
void SettingsPopup::ClosePopup() { engine::World::Require().Destroy(&gameObject()); }

void SettingsPopup::SendSignalClosePopup() { ClosePopup(); }

void SettingsPopup::ChangeDropdownArrowStatus(bool state) {
  GameObject* dropdown = FindBelow(gameObject(), "language_dropdown");
  GameObject* arrow = dropdown ? dropdown->FindChild("Arrow") : nullptr;
  if (!arrow) {
    Log::Warning("SettingsPopup: no language_dropdown/Arrow to turn");
    return;
  }
  // (180, 0, 0, 1) made a unit rotation: about 179.4 degrees about the arrow's x axis.
  const float length = std::sqrt(180.0f * 180.0f + 1.0f);
  // The length is about 180.003, which gives x about 0.99998 and w about 0.0056. The rotation is
  // set outright, not added to the present one, so repeating a state does not turn the arrow
  // further.
  arrow->transform().SetLocalRotation(state ? engine::Quat{180.0f / length, 0, 0, 1.0f / length}
                                            : engine::Quat::Identity());
}

void SettingsPopup::OpenPrivacyPolicy() {
  OpenDocumentAfterGate(LumoSettingAppInfomation::Instance()->privacyPolicyUrl, "privacy policy");
}

void SettingsPopup::OpenOLS() {
  const auto* settings = LumoSettingAppInfomation::Instance();
  OpenDocumentAfterGate(Lumora::Util::AndroidBridge::RunsOnAndroid()
                            ? settings->openSourceLicenseUrlAndroid
                            : settings->openSourceLicenseUrl,
                        "open-source licences");
}

void SettingsPopup::OpenTerms() {
  OpenDocumentAfterGate(LumoSettingAppInfomation::Instance()->termsOfServiceUrl,
                        "terms of service");
}

void SettingsPopup::OpenParentsCorner() {
  if (!openParentsCorner) {
    Log::Error("SettingsPopup: no parents' corner is bound to parentsBtn");
    return;
  }
  // The callback is copied into the lambda, so the answer does not reach back into the popup,
  // which may be closing when it comes.
  ParentalGate::Ask(gameObject(), [open = openParentsCorner](bool passed) {
    if (passed)
      open();
    else
      Log::Info(
          "SettingsPopup: the parents' corner stays closed, the parental gate was not passed");
  });
}

void SettingsPopup::OpenDocumentAfterGate(std::string url, const char* document) {
  // Tested before the gate, so that nobody solves a question for a document that has no address.
  if (url.empty()) {
    Log::Error(std::string("SettingsPopup: the settings record has no address for the ") +
               document + "; nothing opens");
    return;
  }
  const std::string what = document;
  // The lambda owns its address and name, because the answer comes long after this call has
  // returned. The language is read only on a pass, so it is the one in force at that moment.
  ParentalGate::Ask(gameObject(), [url = std::move(url), what](bool passed) {
    if (passed)
      DocumentLink::Open(url, Lumora::Util::LumoLanguageManager::ContentsLanguage());
    else
      Log::Info("SettingsPopup: the " + what + " stays closed, the parental gate was not passed");
  });
}
