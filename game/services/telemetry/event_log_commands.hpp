#pragma once
// Automation commands for the event log, so that an outside program can drive and watch
// it as the game uses it:
//   {"cmd":"log_events","count":N,"prefix":"rel_","first":K}  N sends of one event each,
//       named prefix + number (K, K+1, ...), with the payload {"seq": number}
//   {"cmd":"event_log"}  how many events are stored, how many of them are in flight, and
//       how many of the oldest were dropped to keep the bound
//   {"cmd":"events_taken","since":N}  the names of the events whose sends have them on
//       disk (from then on they must reach the server), from the Nth on, and "next"
//   {"cmd":"events_posted","since":N}  the requests that ended, with their events and answers
namespace Lumora::Util {

void RegisterEventLogCommands();

}  // namespace Lumora::Util
