#pragma once
// Automation commands for the event log, so that an outside program can drive and watch
// it as the game uses it:
//   {"cmd":"log_events","count":N,"prefix":"rel_","first":K}  N sends of one event each,
//       named prefix + number (K, K+1, ...), with the payload {"seq": number}
//   {"cmd":"event_log"}  how many events are stored and how many of them are in flight
namespace Lumora::Util {

void RegisterEventLogCommands();

}  // namespace Lumora::Util
