#pragma once
// The second half of the start-up patch: reads this run's version text into the patch data
// container, asks for an app update when the data says this version is too old, then
// fetches (or reads) the content list it names and keeps its downloadable files.
//
// Text that cannot be used (empty, not JSON, a key missing) is logged and ends the parse;
// the title goes on. The update dialogs do not hold the parse.
#include <string>

#include "engine/core/routine.hpp"
#include "game/services/patcher/patch_data_format.hpp"

namespace Lumora::Util::Patcher {

class LumoPatcherDataParsor {
 public:
  // The parsor must outlive the routine (co_await it).
  engine::Routine ParsingPathcerDataFromText(std::string versionText);

  // The OK action of a mandatory update: the event, the store link, then quitting.
  static void ActionForceUpdate();

 private:
  engine::Routine ParsingAppInfo();
  engine::Routine ParsingCDNList();
  static engine::Routine CreateCdnDataList(std::string cdnListText);

  VersionData joAppVersionFile;
};

}  // namespace Lumora::Util::Patcher
