// The parents' corner ("Prefabs/ParentCorner"), the break screen of the play-time limit
// ("Prefabs/BreakCanvas") and the caption strip for spoken lines ("Prefabs/CaptionBar").
#include <string>

#include "content/popup_style.hpp"
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/parents/break_canvas.hpp"
#include "game/parents/parent_corner.hpp"
#include "game/parents/play_limit.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/sound/caption_bar.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using namespace popup_style;

// Over the settings popup (100 and up) and its gate.
constexpr int kCornerSortingOrder = 200;
// Over everything the scenes and popups show.
constexpr int kBreakSortingOrder = 400;
// Over the break too: its spoken line has a caption.
constexpr int kCaptionSortingOrder = 500;

// Tints the ring that marks a daily limit in the parents' corner.
constexpr Color kOrange{1.0f, 0.62f, 0.2f, 1};

// The highlight ring of the toppings step, borrowed here to mark a limit button; the picture has
// to stay at this path for both screens.
constexpr const char* kRing = "images/kitchen/topping/topping_select";

// Centred at x -155 in the corner's panel, a track of this width runs from -310 to 0.
constexpr float kSliderWidth = 310;
// Half of this, 33, sticks out at either end of the track. At the lowest value the knob reaches x
// -343, while the volume labels end at -505 + 125 = -380, so 37 stay free between them.
constexpr float kKnobSize = 66;

// Shared start of the three prefabs. It adds the RectTransform and the canvas to the root, so it
// runs before anything else is put on the root, and it may run only once per root.
void MakeCanvasRoot(GameObject& root, int sortingOrder) {
  root.AddComponent<engine::RectTransform>();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->Refresh();
}

// The position counts from the parent's centre, with y upwards. The text component is returned for
// callers that change it later, as with deleteStatus; the others ignore it.
engine::Text* Label(GameObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int fontSize, Color colour, bool bold = true) {
  GameObject* object = MakeRect(name, parent, {0.5f, 0.5f}, at, size);
  engine::Text* label = AddText(object, text, fontSize, colour);
  label->bold = bold;
  return label;
}

// A wide slider a finger can take hold of: a pale track, the orange fill from the left and a
// round knob on the value that follows the finger. The knob stands out of the track's ends
// by half its width, which the labels beside it leave room for.
engine::Slider* VolumeSlider(GameObject* parent, const std::string& name, engine::Vec2 at) {
  // The frame carries the Slider and is the only part left as a touch target. Fill and knob give
  // up theirs, so a finger on the knob still reaches the frame.
  GameObject* frame = MakeRect(name, parent, {0.5f, 0.5f}, at, {kSliderWidth, 60});
  AddImage(frame, kPillLight, {0.78f, 0.74f, 0.72f, 0.55f});
  // Fill and knob are both anchored to the middle of the frame's left end, the zero end of the
  // track, and the fill starts at full track width.
  GameObject* fill = MakeRect("fill", frame, {0, 0.5f}, {0, 0}, {kSliderWidth, 60});
  AddImage(fill, kPillOrange)->raycastTarget = false;
  GameObject* knob = MakeRect("knob", frame, {0, 0.5f}, {0, 0}, {kKnobSize, kKnobSize});
  AddImage(knob, kRoundKey)->raycastTarget = false;
  auto* slider = frame->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->handleRect = knob->GetComponent<engine::RectTransform>();
  return slider;
}

// A big check box with its label on the left: a switch a grown-up sees at a glance.
engine::Toggle* Switch(GameObject* parent, const std::string& name, const std::string& labelName,
                       const char* term, engine::Vec2 labelAt, engine::Vec2 boxAt) {
  // Label and box are siblings, so labelAt and boxAt are both measured from the centre of the same
  // parent.
  Label(parent, labelName, labelAt, {360, 64}, TermText::Get(term), 30, kInk);
  GameObject* box = MakeRect(name, parent, {0.5f, 0.5f}, boxAt, {76, 76});
  AddImage(box, kRoundKey);
  auto* toggle = box->AddComponent<engine::Toggle>();
  GameObject* tick = MakeRect("checkmark", box, {0.5f, 0.5f}, {0, 0}, {56, 56});
  AddImage(tick, kCheck)->raycastTarget = false;
  // The tick is the toggle's graphic, so the toggle shows and hides it along with its state; no
  // other code here touches it.
  toggle->graphic = tick;
  return toggle;
}

// Builds the panel from top to bottom and stores in ParentCorner each control it has to read or
// set. The builder sets no slider or toggle values itself.
void BuildCorner(GameObject& root) {
  MakeCanvasRoot(root, kCornerSortingOrder);
  auto* corner = root.AddComponent<ParentCorner>();
  // Button callbacks copy this reference and test it before use, so a press after the component is
  // gone does nothing. A captured raw pointer would dangle there.
  engine::Ref<ParentCorner> self = corner;

  // Stays a touch target over the full screen, so taps beside the panel stop here. It is made
  // before the panel and therefore lies behind it.
  AddImage(MakeFill("dim", &root), "", {0, 0, 0, 0.6f});
  GameObject* panel = MakeRect("corner_panel", &root, {0.5f, 0.5f}, {0, 0}, {1320, 680});
  AddImage(panel, kPanel);
  Label(panel, "corner_title", {0, 280}, {800, 80}, TermText::Get("parents_title"), 50, kInk);
  GameObject* close = MakeRect("corner_close", panel, {1, 1}, {-70, -70}, {100, 100});
  AddImage(close, kClose);
  AddButton(close, [self] {
    if (ParentCorner* c = self.get()) c->Close();
  });

  // Left: the three volumes.
  const struct {
    const char* row;
    const char* term;
    // Points at the field of ParentCorner that receives the slider, so the loop below fills all
    // three without naming them.
    engine::Slider** slider;
    float y;
  } volumes[] = {
      {"musicSlider", "parents_music", &corner->musicSlider, 195},
      {"soundSlider", "parents_effects", &corner->soundSlider, 120},
      {"voiceSlider", "parents_voices", &corner->voiceSlider, 45},
  };
  for (const auto& v : volumes) {
    // Ends left of the lowest knob's reach (the track starts at -310).
    Label(panel, std::string(v.row) + "_label", {-505, v.y}, {250, 66}, TermText::Get(v.term), 30,
          kInk);
    *v.slider = VolumeSlider(panel, v.row, {-155, v.y});
  }

  // Right: the daily limit, then the reminders and the marketing consent.
  Label(panel, "limit_label", {330, 190}, {560, 60}, TermText::Get("parents_limit"), 36, kInk);
  // Wide enough for four buttons 140 apart: their centres fall at -210, -70, 70 and 210, and with
  // a width of 124 the row spans -272 to 272.
  GameObject* limits = MakeRect("limitButtons", panel, {0.5f, 0.5f}, {330, 100}, {560, 120});
  for (std::size_t i = 0; i < std::size(PlayLimit::kChoices); ++i) {
    // Zero stands for no limit: it gives the name "limitOff" and the term without a number. A
    // value of 20 would give "limit20".
    const int minutes = PlayLimit::kChoices[i];
    const std::string name = minutes ? "limit" + std::to_string(minutes) : "limitOff";
    GameObject* button = MakeRect(name, limits, {0.5f, 0.5f},
                                  {-210.0f + 140.0f * static_cast<float>(i), 0}, {124, 112});
    AddImage(button, kRoundKey);
    AddButton(button, [self, minutes] {
      if (ParentCorner* c = self.get()) c->ChooseLimit(minutes);
    });
    // Six units larger than the button on every side, so the ring shows around it. With buttons
    // 140 apart, neighbouring rings keep a gap of 4.
    GameObject* mark = MakeRect("select", button, {0.5f, 0.5f}, {0, 0}, {136, 124});
    AddImage(mark, kRing, kOrange)->raycastTarget = false;
    // Marks share the index of PlayLimit::kChoices, so limitMarks needs at least as many slots as
    // there are choices.
    corner->limitMarks[i] = mark;
    const std::string text =
        minutes ? TermText::Get("parents_minutes") : TermText::Get("parents_limit_off");
    std::string shown = text;
    // Puts the number where the translated term has its placeholder, whose length is the 3 below.
    // A term without one, such as the text for no limit, is shown unchanged.
    if (const auto at = shown.find("{0}"); at != std::string::npos)
      shown.replace(at, 3, std::to_string(minutes));
    Label(button, "label", {0, 0}, {120, 100}, shown, minutes ? 30 : 24, kInk);
  }

  corner->captionsToggle = Switch(panel, "captionsToggle", "captions_label", "parents_captions",
                                  {-445, -33}, {-170, -33});
  corner->gentleToggle = Switch(panel, "gentleToggle", "gentle_label", "parents_gentle_runner",
                                {-445, -110}, {-170, -110});
  corner->remindersToggle = Switch(panel, "remindersToggle", "reminders_label", "parents_reminders",
                                   {250, -5}, {500, -5});
  // As large as the panel and centred on it, so positions inside it are the same as panel
  // positions. Label and switch hang under this one object and can be shown or hidden together.
  GameObject* marketing = MakeRect("marketingRow", panel, {0.5f, 0.5f}, {0, 0}, {1320, 680});
  corner->marketingRow = marketing;
  corner->marketingToggle = Switch(marketing, "marketingToggle", "marketing_label",
                                   "parents_marketing", {250, -95}, {500, -95});

  // Bottom: deleting the child's data, apart from the rest, with what it removes above it.
  Label(panel, "deleteWhat", {0, -170}, {1200, 40}, TermText::Get("parents_delete_what"), 22, kInk,
        false);
  GameObject* erase = MakeRect("deleteBtn", panel, {0.5f, 0.5f}, {0, -235}, {560, 90});
  AddImage(erase, kPillLight, {1.0f, 0.8f, 0.8f, 1});
  // The tap only hands over to ParentCorner; nothing is deleted in this callback.
  AddButton(erase, [self] {
    if (ParentCorner* c = self.get()) c->AskToDeleteChildData();
  });
  Label(erase, "label", {0, 0}, {520, 80}, TermText::Get("parents_delete"), 32,
        {0.7f, 0.15f, 0.1f, 1});
  corner->deleteStatus = Label(panel, "deleteStatus", {0, -304}, {1100, 44}, "", 26, kInk, false);
  // Starts empty and hidden. Its line at y -304 fits between the delete button, which ends at
  // -280, and the panel's edge at -340.
  corner->deleteStatus->gameObject().SetActive(false);
}

void BuildBreak(GameObject& root) {
  MakeCanvasRoot(root, kBreakSortingOrder);
  auto* canvas = root.AddComponent<BreakCanvas>();
  engine::Ref<BreakCanvas> self = canvas;

  // The night sky takes every touch: nothing of the game below can be reached.
  MakeCover("bg_night", &root, "images/parents/bg_night");
  // Gives up its touches, so a tap on the picture falls through to the sky behind it, which
  // swallows it.
  AddImage(MakeRect("maru_asleep", &root, {0.5f, 0.5f}, {-300, -40}, {640, 460}),
           "images/parents/maru_asleep")
      ->raycastTarget = false;
  Label(&root, "break_title", {330, 130}, {760, 80}, TermText::Get("break_title"), 54, kWhite);
  Label(&root, "break_message", {350, 40}, {820, 70}, TermText::Get("break_message"), 30,
        {0.95f, 0.93f, 1, 1}, false);

  // Small and in the corner: a grown-up's button, not a child's.
  GameObject* grownUps =
      HoldToEdge(MakeRect("breakGrownUpsBtn", &root, {1, 1}, {-130, -60}, {220, 72}));
  AddImage(grownUps, kPillLight, {0.85f, 0.85f, 1, 0.9f});
  AddButton(grownUps, [self] {
    if (BreakCanvas* b = self.get()) b->AskGrownUp();
  });
  Label(grownUps, "label", {0, 0}, {200, 60}, TermText::Get("break_grownups"), 26, kInk);

  // Holds both ways to play on, the rest of today and a new limit, so BreakCanvas gets one object
  // for the whole choice.
  GameObject* choices = MakeRect("breakChoices", &root, {0.5f, 0.5f}, {330, -130}, {760, 240});
  AddImage(choices, kPanel);
  canvas->choices = choices;
  GameObject* today = MakeRect("breakTodayBtn", choices, {0.5f, 0.5f}, {0, 60}, {560, 84});
  AddImage(today, kPillOrange);
  AddButton(today, [self] {
    if (BreakCanvas* b = self.get()) b->PlayOnToday();
  });
  Label(today, "label", {0, 0}, {540, 70}, TermText::Get("break_rest_today"), 30, kWhite);
  Label(choices, "breakNewLimit", {-225, -50}, {290, 70}, TermText::Get("break_new_limit"), 22,
        kInk);
  for (int i = 0; i < 3; ++i) {
    // Skips the first entry of kChoices, so the array needs at least four. Each name carries its
    // minutes, which keeps the three buttons apart.
    const int minutes = PlayLimit::kChoices[i + 1];
    GameObject* button = MakeRect("breakLimit" + std::to_string(minutes), choices, {0.5f, 0.5f},
                                  {-10.0f + 130.0f * static_cast<float>(i), -50}, {116, 84});
    AddImage(button, kRoundKey);
    AddButton(button, [self, minutes] {
      if (BreakCanvas* b = self.get()) b->ContinueWithLimit(minutes);
    });
    std::string shown = TermText::Get("parents_minutes");
    if (const auto at = shown.find("{0}"); at != std::string::npos)
      shown.replace(at, 3, std::to_string(minutes));
    Label(button, "label", {0, 0}, {110, 70}, shown, 26, kInk);
  }
}

void BuildCaptionBar(GameObject& root) {
  MakeCanvasRoot(root, kCaptionSortingOrder);
  auto* bar = root.AddComponent<Lumora::Util::CaptionBar>();
  GameObject* strip = HoldToEdge(MakeRect("captionBox", &root, {0.5f, 0}, {0, 60}, {1100, 84}));
  // Captions lie above every other canvas built here, so the strip must let touches through or it
  // would block the buttons beneath it.
  AddImage(strip, "", {0.1f, 0.08f, 0.15f, 0.72f})->raycastTarget = false;
  GameObject* words = MakeFill("caption", strip);
  // Empty until a caption is set; CaptionBar keeps the text component to write into.
  bar->captionText = AddText(words, "", 40, kWhite);
  bar->captionText->bold = true;
}

}  // namespace

// Builds nothing yet: each path is tied to a function that fills the root object it is given. The
// paths come from the component classes, so the two sides cannot drift apart.
void RegisterParentsPrefabs() {
  engine::Prefabs::Register(ParentCorner::kPrefabPath, BuildCorner);
  engine::Prefabs::Register(BreakCanvas::kPrefabPath, BuildBreak);
  engine::Prefabs::Register(Lumora::Util::CaptionBar::kPrefabPath, BuildCaptionBar);
}

}  // namespace content
