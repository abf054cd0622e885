#!/usr/bin/env bash
# Logs many events through the real game while the event-log server fails at random
# (error answers, dropped connections, slow answers, garbled answers) and the game is
# killed at random, mid-send and mid-write included. The game tells which events it took
# (had on disk for sending: the automation command events_taken), asked after every
# command. Afterwards every event it took must be in the server's store or in the
# failed-event file, and the file must still read: an event taken, then lost fails the
# run. An event the game was killed before taking may be missing; those are counted
# apart. Events that arrived more than once are counted and reported.
#
#   tests/reliability/run_event_reliability.sh [BUILD_DIR]
#   EVENTS=1000 SEED=7 tests/reliability/run_event_reliability.sh build
#   NO_KILLS=1 ...   the game always quits cleanly: then every event must be taken and
#                    none may arrive twice
#
# Exit code 0 when nothing was lost, 1 when something was, 2 when the run could not start.
set -uo pipefail

build=${1:-build}
total=${EVENTS:-3000}
seed=${SEED:-$$}
no_kills=${NO_KILLS:-0}
RANDOM=$seed
game_bin="$build/marulo"
server_bin="$build/content-server"
here=$(cd "$(dirname "$0")/../.." && pwd)
for bin in "$game_bin" "$server_bin"; do
  [[ -x $bin ]] || { echo "no program $bin; build the targets marulo and content-server" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/marulo-reliability-XXXXXX")
data="$work/data"
server_pid=""
game_pid=""

cleanup() {
  [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  if [[ ${KEEP:-0} == 1 ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A fresh token for this run's fault endpoint, from the system's random source.
fault_token=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
"$server_bin" --port 0 --data "$here/tools/content-server/data" --db "$work/events.sqlite" \
  --fault-token "$fault_token" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening 127\.0\.0\.1://p' "$work/server.out")
  [[ -n $port ]] && break
  sleep 0.05
done
[[ -n $port ]] || { echo "the content server did not start" >&2; exit 2; }

set_fault() {
  "$server_bin" fault --port "$port" --fault-token "$fault_token" "log=$1" >/dev/null 2>>"$work/fault.err"
}

random_fault() {
  case $((RANDOM % 8)) in
    0 | 1 | 2) echo clear ;;
    3) echo status:500 ;;
    4) echo status:503 ;;
    5) echo drop ;;
    6) echo "slow:$((RANDOM % 1500 + 100))" ;;
    7) echo garbage ;;
  esac
}

taken_next=0 # the index of the game's list of taken events to ask from next

start_game() {
  taken_next=0
  coproc GAME { exec "$game_bin" --headless --automation --data-dir "$data" --scene MainScene \
    --content-server "http://127.0.0.1:$port" 2>>"$work/game.err"; }
  game_pid=$GAME_PID
  game_in=${GAME[1]}
  game_out=${GAME[0]}
}

# Sends one request and reads its answer into $answer; false when the game did not answer.
request() {
  answer=""
  echo "$1" >&"$game_in" 2>/dev/null || return 1
  IFS= read -r -t 60 answer <&"$game_out" || return 1
  [[ $answer == *'"ok":true'* ]]
}

# Adds the events the game reports as taken since the last question to taken.txt.
note_taken() {
  request "{\"cmd\":\"events_taken\",\"since\":$taken_next}" || return 1
  if [[ $answer != *'"missed":0,'* ]]; then
    echo "the game forgot taken events before they were asked for: $answer" >&2
    exit 2
  fi
  grep -o '"rel_[0-9]*"' <<<"$answer" | tr -d '"' | sed 's/^rel_//' >>"$work/taken.txt"
  taken_next=$(sed -n 's/.*"next":\([0-9]*\).*/\1/p' <<<"$answer")
}

kill_game() {
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# Steps frames with a little real time between them, for the network.
run_a_while() {
  local rounds=$1
  for _ in $(seq "$rounds"); do
    request "{\"cmd\":\"step\",\"frames\":$((RANDOM % 10 + 1))}" || return 1
    note_taken || return 1
    sleep 0.0$((RANDOM % 4 + 1))
  done
}

: >"$work/taken.txt"
next=0 # events below this number were handed to the game
runs=0
kills=0
kills_mid_command=0
started=$(date +%s)

while ((next < total)); do
  start_game
  runs=$((runs + 1))
  request '{"cmd":"step","frames":2}' || { echo "the game did not answer at start" >&2; exit 2; }
  for _ in $(seq $((RANDOM % 5 + 1))); do
    ((next < total)) || break
    set_fault "$(random_fault)"
    batch=$((RANDOM % 150 + 1))
    ((batch > total - next)) && batch=$((total - next))
    if ((no_kills == 0 && RANDOM % 6 == 0)); then
      # Killed while the command is still logging its events (and writing the file).
      echo "{\"cmd\":\"log_events\",\"count\":$batch,\"first\":$next,\"prefix\":\"rel_\"}" >&"$game_in"
      sleep 0.00$((RANDOM % 9 + 1))
      kill_game
      kills=$((kills + 1))
      kills_mid_command=$((kills_mid_command + 1))
      next=$((next + batch))
      break
    fi
    request "{\"cmd\":\"log_events\",\"count\":$batch,\"first\":$next,\"prefix\":\"rel_\"}" ||
      { echo "log_events was refused: $answer" >&2; exit 2; }
    next=$((next + batch))
    run_a_while $((RANDOM % 6 + 1)) || break
  done
  [[ -z $game_pid ]] && continue
  if ((no_kills == 0 && RANDOM % 3 != 0)); then
    kill_game # mid-send, most likely
    kills=$((kills + 1))
  else
    # A quit with sends in flight is a death of its own kind: let them end first.
    for _ in $(seq 600); do
      request '{"cmd":"event_log"}' || break
      [[ $answer == *'"inFlight":0,'* ]] && break
      run_a_while 1 || break
    done
    note_taken
    request '{"cmd":"quit"}'
    wait "$game_pid" 2>/dev/null
    game_pid=""
  fi
done

# A last run on a healthy server: one send after another until nothing is stored (each
# send carries only as many stored events as fit in one request).
set_fault clear
start_game
request '{"cmd":"step","frames":2}' || { echo "the last run did not start" >&2; exit 2; }
final=0
for _ in $(seq 3000); do
  run_a_while 1
  request '{"cmd":"event_log"}'
  [[ $answer == *'"stored":0,'* ]] && break
  if [[ $answer == *'"inFlight":0,'* ]]; then
    request "{\"cmd\":\"log_events\",\"count\":1,\"first\":$final,\"prefix\":\"final_\"}"
    final=$((final + 1))
  fi
done
request '{"cmd":"quit"}'
wait "$game_pid" 2>/dev/null
game_pid=""
elapsed=$(($(date +%s) - started))
sleep 2 # slow answers still being stored

"$server_bin" events --db "$work/events.sqlite" | grep -o '"event":"rel_[0-9]*"' |
  sed 's/.*rel_\([0-9]*\)"/\1/' | sort -n | uniq -c >"$work/delivered.txt"
failed_file="$data/my_app_data/send_failed_event.json"
if [[ -f $failed_file ]]; then
  grep -o '"name": "rel_[0-9]*"' "$failed_file" | sed 's/.*rel_\([0-9]*\)"/\1/' | sort -n -u \
    >"$work/stored.txt"
else
  : >"$work/stored.txt"
fi
set_aside=$(find "$data/my_app_data" -name 'send_failed_event.json.*unreadable*' 2>/dev/null | wc -l)

awk '{print $2}' "$work/delivered.txt" >"$work/delivered_ids.txt"
sort -u "$work/delivered_ids.txt" "$work/stored.txt" >"$work/known.txt"
sort -u "$work/taken.txt" >"$work/taken_ids.txt"
# Taken, then neither delivered nor stored: lost by the game.
comm -23 "$work/taken_ids.txt" "$work/known.txt" | sort -n >"$work/lost.txt"
missing=$(wc -l <"$work/lost.txt")
# Handed to the game, never reported taken and nowhere to be found: the game was killed
# before it had them on disk.
never_taken=$(comm -23 <(seq 0 $((total - 1)) | sort) \
  <(sort -u "$work/known.txt" "$work/taken_ids.txt") | wc -l)
not_reported=$(comm -23 <(seq 0 $((total - 1)) | sort) "$work/taken_ids.txt" | wc -l)
duplicated=$(awk '$1 > 1' "$work/delivered.txt" | wc -l)
extra_copies=$(awk '$1 > 1 {n += $1 - 1} END {print n + 0}' "$work/delivered.txt")

echo "events logged:            $total (seed $seed)"
echo "game runs:                $runs, killed $kills times ($kills_mid_command while logging)"
echo "delivered (distinct):     $(wc -l <"$work/delivered_ids.txt")"
echo "still in the file:        $(wc -l <"$work/stored.txt")"
echo "taken (reported by the game): $(wc -l <"$work/taken_ids.txt")"
echo "taken, then lost:         $missing$( ((missing > 0)) && echo " (first: $(head -5 "$work/lost.txt" | tr '\n' ' '))")"
echo "never taken (killed before it had them on disk): $never_taken"
echo "not reported taken, found all the same: $((not_reported - never_taken))"
echo "delivered more than once: $duplicated events, $extra_copies extra copies"
echo "files set aside:          $set_aside"
echo "time:                     ${elapsed}s"
((missing == 0 && set_aside == 0)) || exit 1
((no_kills == 0 || (duplicated == 0 && not_reported == 0))) || exit 1
