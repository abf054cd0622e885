#pragma once
// Automation commands for the content downloader:
//   {"cmd":"dlc_download","language":"ko"}         every listed item of the language
//   {"cmd":"dlc_download","language":"ko","id":N}  one item
//   {"cmd":"dlc"}  whether a download runs, the progress values reported since the last
//       request started, the last refusal's translated reason and the files in "dlc"
namespace Lumora::Util {

void RegisterContentsDownloadCommands();

}  // namespace Lumora::Util
