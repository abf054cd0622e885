/*
 * Open builds the popup from its template, and SetUp finds its parts by path, fills in the texts
 * and connects the listeners. From then on the popup is driven by events: each check box moves a
 * shared count that decides whether confirm is usable, each link goes through the parental gate,
 * and confirm reports, stores the agreement and destroys the popup. Listeners hold a Ref to the
 * popup and do nothing once it is gone. Missing parts are logged one by one instead of stopping at
 * the first missing text or row.
 */
#include "game/launch/policy_popup.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/services/app/document_link.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/sound/lumo_sound_manager.hpp"

namespace {

using engine::GameObject;

// The child at `path` ("checklist/privacy/check_btn") under `parent`, by exact names.
GameObject* ChildAt(GameObject& parent, const std::string& path) {
  // Descends one name per pass and stops at the first one not found. For "ok_btn/txt_ok" (13
  // characters) the slash is at 6, so the second name starts at 7; after it `from` is 14, past the
  // size, and the loop ends.
  GameObject* at = &parent;
  std::size_t from = 0;
  while (at && from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    at = at->FindChild(std::string_view(path).substr(from, end - from));
    from = end + 1;
  }
  return at;
}

// The error tells two cases apart: "has no" means the child is missing, "has no usable" means it
// exists but lacks the component T.
template <typename T>
T* Require(GameObject& parent, const std::string& path) {
  GameObject* child = ChildAt(parent, path);
  T* component = child ? child->GetComponent<T>() : nullptr;
  if (!component)
    engine::Log::Error(std::string("[PolicyPopup] ") + PolicyPopup::kTemplate + " has no " +
                       (child ? "usable " : "") + "\"" + path + "\"");
  return component;
}

// False means the text is missing, which Require has already logged.
bool SetText(GameObject& parent, const std::string& path, const std::string& key) {
  engine::Text* text = Require<engine::Text>(parent, path);
  if (text) text->text = TermText::Get(key);
  return text != nullptr;
}

void PlayClick() {
  Lumora::Util::LumoSoundManager::Instance()->PlaySound(PolicyPopup::kClickSound,
                                                        PolicyPopup::kClickVolume);
}

}  // namespace

// The returned pointer is not the caller's to delete: the popup destroys itself on confirmation.
// An incomplete template is logged, but the popup is still returned and keeps its callback.
PolicyPopup* PolicyPopup::Open(std::function<void(bool)> callback) {
  GameObject* object = Lumora::Util::LumoResourceLoader::Instantiate(kTemplate);
  PolicyPopup* popup = object ? object->GetComponent<PolicyPopup>() : nullptr;
  if (!popup) {
    engine::Log::Error(std::string("[PolicyPopup] ") + kTemplate +
                       (object ? " has no PolicyPopup component" : " cannot be made"));
    return nullptr;
  }
  Instacne() = engine::Ref<PolicyPopup>(popup);
  if (!popup->SetUp())
    engine::Log::Error(std::string("[PolicyPopup] ") + kTemplate +
                       " is incomplete: the parts named above are missing");
  popup->result = std::move(callback);
  return popup;
}

// A key never stored reads as 0, so a new installation counts as not agreed.
bool PolicyPopup::IsAgreed() { return engine::Prefs::GetInt(kAgreedKey, 0) == 1; }

bool PolicyPopup::SetUp() {
  GameObject* root = ChildAt(gameObject(), "root");
  // Root and confirm button are the two parts setup cannot go on without; a missing text or row
  // only makes the result false.
  if (!root) {
    engine::Log::Error(std::string("[PolicyPopup] ") + kTemplate + " has no \"root\"");
    return false;
  }
  rootPopup = engine::Ref<GameObject>(root);
  engine::Button* ok = Require<engine::Button>(*root, "ok_btn");
  if (!ok) return false;
  // Stored before ShowConfirmUsable, which looks the button up through this Ref and would
  // otherwise return without disabling it.
  confirmButton = engine::Ref<engine::Button>(ok);
  ShowConfirmUsable(false);
  ok->onClick.AddListener([self = engine::Ref<PolicyPopup>(this)] {
    if (self) self->DoConfirm();
  });
  // Each call stands to the left of `&& complete`, so it runs even after an earlier failure. The
  // other way round, one missing text would leave the later rows without listeners.
  bool complete = SetText(*root, "txt_title", "terms_and_policy");
  complete = SetText(*root, "ok_btn/txt_ok", "check") && complete;
  complete = SetUpRow("privacy", "agree_policy", Document::PrivacyPolicy) && complete;
  complete = SetUpRow("terms", "agree_terms", Document::TermsOfService) && complete;
  complete = SetUpRow("terms_app", "agree_terms_app", Document::AppTerms) && complete;
  return complete;
}

// Needs rootPopup, which SetUp assigns first. The row name becomes part of each path: "privacy"
// gives "checklist/privacy/check_btn".
bool PolicyPopup::SetUpRow(const std::string& row, const std::string& messageKey,
                           Document document) {
  GameObject& root = *rootPopup;
  const std::string at = "checklist/" + row + "/";
  bool complete = SetText(root, at + "message", messageKey);
  if (engine::Button* link = Require<engine::Button>(root, at + "link_btn"))
    link->onClick.AddListener([self = engine::Ref<PolicyPopup>(this), document] {
      if (self) self->OpenDocumentAfterGate(document);
    });
  else
    complete = false;
  complete = SetText(root, at + "link_btn/txt", "read_more") && complete;
  engine::Toggle* box = Require<engine::Toggle>(root, at + "check_btn");
  // Without its box a row can never be counted, so confirm stays unusable.
  if (!box) return false;
  // The count of checked boxes starts at 0, so every box has to as well.
  box->SetIsOnWithoutNotify(false);
  box->onValueChanged.AddListener([self = engine::Ref<PolicyPopup>(this)](bool isOn) {
    if (self) self->OnCheckChanged(isOn);
  });
  return complete;
}

// Counts changes instead of reading the boxes, so it relies on one call per real change. With a
// maximum of 3, the third check makes confirm usable, and unchecking one brings the count to 2 and
// disables it again.
void PolicyPopup::OnCheckChanged(bool isOn) {
  PlayClick();
  nCheckCount += isOn ? 1 : -1;
  ShowConfirmUsable(nCheckCount >= nMaxCheckCount);
}

// Picture and label are each optional here; whether the button can be pressed is set first and
// does not depend on them.
void PolicyPopup::ShowConfirmUsable(bool usable) {
  engine::Button* ok = confirmButton.get();
  if (!ok) return;
  ok->SetInteractable(usable);
  // A child sees at a glance that the button is not ready yet, and a parent can still
  // read what it says: the button fades, its label turns dark instead of fading with it.
  if (auto* picture = ok->gameObject().GetComponent<engine::Image>())
    picture->color.a = usable ? 1.0f : kUnusableAlpha;
  if (GameObject* label = ChildAt(ok->gameObject(), "txt_ok"))
    if (auto* text = label->GetComponent<engine::Text>())
      text->color = usable ? kUsableLabel : kUnusableLabel;
}

void PolicyPopup::DoConfirm() {
  PlayClick();
  // The callback may load the next scene; that happens at the end of the frame, after
  // the agreement below is stored.
  if (result) result(true);
  // Until this line IsAgreed still answers false, so a callback must go by its argument and not
  // ask again.
  engine::Prefs::SetInt(kAgreedKey, 1);
  engine::World::Require().Destroy(&gameObject());
}

void PolicyPopup::OpenDocumentAfterGate(Document document) {
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  const auto& settings = *LumoSettingAppInfomation::Instance();
  // Copied into a string of its own, which the gate's callback then owns; the answer comes later,
  // when this function's locals may be gone.
  std::string url = document == Document::PrivacyPolicy    ? settings.privacyPolicyUrl
                    : document == Document::TermsOfService ? settings.termsOfServiceUrl
                                                           : settings.appTermsUrl;
  // Checked before the gate, so nobody has to pass it for a document that cannot be opened.
  if (url.empty()) {
    engine::Log::Error("[PolicyPopup] the settings record has no address for this document");
    return;
  }
  // Over the whole card, so the card takes no touch while the gate is up.
  ParentalGate::Ask(gameObject(), [url = std::move(url)](bool passed) {
    if (passed)
      DocumentLink::Open(url, Lumora::Util::LumoLanguageManager::ContentsLanguage());
    else
      engine::Log::Info(
          "[PolicyPopup] the document stays closed, the parental gate was not passed");
  });
}

namespace {

// The terms agreement shown in this run, or none.
struct PolicyPopupRunState {
  // DoConfirm destroys the popup without clearing this, hence a Ref, which can be tested, and not
  // a plain pointer.
  engine::Ref<PolicyPopup> Instacne;
};

}  // namespace

engine::Ref<PolicyPopup>& PolicyPopup::Instacne() {
  return engine::RunState<PolicyPopupRunState>().Instacne;
}
