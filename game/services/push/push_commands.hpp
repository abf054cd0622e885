#pragma once
// Automation command for the reminders:
//   {"cmd":"notifications"}  the reminders still waiting, each
//       {"id","time":"yyyy-MM-dd HH:mm:ss","title","text"}, in time order
namespace Lumora::Util {

void RegisterPushCommands();

}  // namespace Lumora::Util
