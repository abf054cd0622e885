#pragma once
// The terms agreement shown before the first use: one row per document (privacy policy,
// terms of service, the app's own terms), each with a check box, a text and a link that
// opens the document in the browser once a grown-up has passed the parental gate (a link
// leaves the game). Confirm becomes usable only while all three boxes are checked;
// confirming stores the agreement and calls the caller back. There is no way to close
// the popup without confirming.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/selectable.hpp"

class PolicyPopup : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PolicyScene/Prefabs/PolicyCanvas";
  static constexpr const char* kAgreedKey = "policy_agree";
  static constexpr const char* kClickSound = "Sound/Common/mover";
  static constexpr float kClickVolume = 0.7f;
  static constexpr int nMaxCheckCount = 3;
  // The confirm button's look while it cannot be pressed, and its label's colours.
  static constexpr float kUnusableAlpha = 0.5f;
  static constexpr engine::Color kUsableLabel{1, 1, 1, 1};
  static constexpr engine::Color kUnusableLabel{0.35f, 0.20f, 0.09f, 0.75f};

  // The popup opened last (the name is the one the rest of the game knows).
  static engine::Ref<PolicyPopup>& Instacne();

  // Makes the popup from its template and shows it; `callback(true)` follows the
  // confirmation. nullptr, with an error line, when the template is missing.
  static PolicyPopup* Open(std::function<void(bool)> callback);
  // True once the agreement was confirmed on this installation.
  [[nodiscard]] static bool IsAgreed();

  std::function<void(bool)> result;
  engine::Ref<engine::GameObject> rootPopup;
  engine::Ref<engine::Button> confirmButton;
  int nCheckCount = 0;

  void DoConfirm();

 private:
  enum class Document { PrivacyPolicy, TermsOfService, AppTerms };
  // False, with an error line naming the missing child, when the template is incomplete.
  [[nodiscard]] bool SetUp();
  bool SetUpRow(const std::string& row, const std::string& messageKey, Document document);
  void OnCheckChanged(bool isOn);
  void ShowConfirmUsable(bool usable);
  void OpenDocumentAfterGate(Document document);
};
