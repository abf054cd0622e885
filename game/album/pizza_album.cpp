/*
 * Shows one saved pizza at a time from a list of files read when the album is enabled. Flipping
 * moves an index within that list, and Show turns the index into a picture and decides which
 * buttons are visible. Copying a page happens in the parental gate's callback, which carries its
 * own file path and a handle to the album instead of relying on what the album shows by then.
 */
#include "game/album/pizza_album.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/resources/png_codec.hpp"
#include "game/album/album_store.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"
#include "game/sound/voice_turn.hpp"

using engine::Log;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void PizzaAlbum::OnEnable() {
  pages_ = AlbumStore::List();
  SetShown(savedMark, false);
  Show(0);
  SayOpeningLine();
}

void PizzaAlbum::SayOpeningLine() {
  // Reads pages_, so the list must be loaded before this runs, as OnEnable does.
  const char* path = pages_.empty() ? kEmptyLinePath : kOpenLinePath;
  auto line = Lumora::Util::LoadVoice(path);
  if (!line) return;  // LoadVoice has said what is missing
  // Started here, the line waits no longer than the album stays open.
  (void)StartRoutine(Lumora::Util::SayWhenNoVoiceSpeaks(std::move(line), kLineMostWaitSeconds));
}

void PizzaAlbum::Open() {
  Click(btnClip);
  if (gameObject().activeSelf())
    OnEnable();  // already open: show what is there now
  else
    gameObject().SetActive(true);
}

void PizzaAlbum::DoPrev() {
  if (shown_ == 0) return;
  Click(flipClip);
  Show(shown_ - 1);
}

void PizzaAlbum::DoNext() {
  // Adding to the index avoids size() - 1, which would wrap around to a huge number for an empty
  // list.
  if (shown_ + 1 >= pages_.size()) return;
  Click(flipClip);
  Show(shown_ + 1);
}

void PizzaAlbum::DoClose() {
  Click(btnClip);
  gameObject().SetActive(false);
  // Back on the menu from the album: a place where a break may begin.
  Lumora::Util::StoppingPoint::Reached("album");
}

void PizzaAlbum::DoCook() {
  Click(btnClip);
  // The same way into the kitchen as the menu's pizza button, so it is counted the same.
  Lumora::Util::LumoAnalyticsManager::SendEventLog(
      "main_enter", Lumora::Util::AnalyticsParams{{"MainEnter", "enter"}});
  engine::SceneManager::LoadScene("PizzaScene");
}

void PizzaAlbum::DoSaveToComputer() {
  // Show keeps the index inside the list, so this stops only an empty album.
  if (shown_ >= pages_.size()) return;
  Click(btnClip);
  // A copy of the path, because flipping or reopening the album can change pages_ and shown_
  // before the answer comes.
  const std::filesystem::path file = pages_[shown_];
  engine::Ref<PizzaAlbum> self(this);
  ParentalGate::Ask(gameObject(), [self, file](bool passed) {
    if (!passed) {
      Log::Info("album: the copy to the computer was not let through");
      return;
    }
    auto copied = AlbumStore::CopyToPictures(file);
    if (!copied) {
      Log::Warning("album: " + copied.error);
      return;
    }
    Log::Info("album: the pizza was copied to " + copied.value->string());
    // The file is already copied here; only the mark needs the album to exist still.
    if (PizzaAlbum* album = self.get()) SetShown(album->savedMark, true);
  });
}

void PizzaAlbum::Show(std::size_t index) {
  // With 3 pages an index of 7 becomes 2, the last one.
  shown_ = pages_.empty() ? 0 : std::min(index, pages_.size() - 1);
  const bool any = !pages_.empty();
  SetShown(empty, !any);
  SetShown(saveBtn, any);
  SetShown(prevBtn, any && shown_ > 0);
  SetShown(nextBtn, any && shown_ + 1 < pages_.size());
  // The mark speaks for the page that was copied, so showing any page clears it.
  SetShown(savedMark, false);
  engine::Image* picture = page.get();
  if (!picture) {
    Log::Error("PizzaAlbum: no page picture to show the pizza on");
    return;
  }
  picture->gameObject().SetActive(any);
  if (!any) return;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = pages_[shown_].string();
  sprite->file = pages_[shown_];
  sprite->width = 512;
  sprite->height = 512;
  picture->SetSprite(std::move(sprite));
}

void PizzaAlbum::Click(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) Lumora::Util::LumoSoundManager::Instance()->PlaySound(clip, 1);
}
