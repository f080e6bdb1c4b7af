#!/usr/bin/env bash
# Online matches on loopback: a relay on a free port and two headless games, the host
# (Red) and the guest (Blue), each with the autoplay on its own side.
#  - a whole match, and ones with pauses from the host and from the guest: both event
#    logs alike (but for the online lines) and the same end state_hash;
#  - the relay delaying each message 100 +- 30 ms: the frames played alike, the delay the
#    games chose in their logs;
#  - the relay killed mid-match, and the guest killed mid-round: each game left ends
#    within 5 s and says why.
# Each game has 150 s (a sanitized build runs a whole match five times slower).
#   online_check.sh RINGSIDE RINGSIDE_RELAY SOURCE_DIR WORK_DIR
set -u
bin=$1 relay=$2 src=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
fail=0
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

# first_match FILE SED_SCRIPT: what the sed script prints from FILE, once it prints
# something; empty after 5 s.
first_match() {
    local found=""
    for _ in $(seq 50); do
        found=$(sed -n "$2" "$1")
        [ -n "$found" ] && break
        sleep 0.1
    done
    printf '%s' "$found"
}

# start_relay DIR [relay flags]: sets relay_pid and url.
start_relay() {
    local dir=$1
    shift
    mkdir -p "$dir"
    # The games run far faster than 60 frames a second here: lift the relay's message rate.
    "$relay" --port 0 --messages-per-second 100000 "$@" >"$dir/relay.out" 2>&1 &
    relay_pid=$!
    pids+=("$relay_pid")
    url="ws://127.0.0.1:$(first_match "$dir/relay.out" 's|.*listening on ws://127.0.0.1:\([0-9]*\).*|\1|p')"
}

# start_pair DIR [flags for both] [-- [host's own flags] [-- guest's own flags]]: sets
# host_pid and guest_pid.
start_pair() {
    local dir=$1
    shift
    local both=() own=() guest=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do both+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do own+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    guest=("$@")
    mkdir -p "$dir/host" "$dir/guest"
    timeout 150 "$bin" --headless --online host --relay "$url" --autoplay red \
        --settings "$dir/host/settings.txt" --events "$dir/host/events.jsonl" "${both[@]}" \
        "${own[@]}" 2>"$dir/host/err" &
    host_pid=$!
    pids+=("$host_pid")
    local code
    code=$(first_match "$dir/host/err" 's/.*online room \([A-Z]*\).*/\1/p')
    timeout 150 "$bin" --headless --online join "$code" --relay "$url" --autoplay blue \
        --settings "$dir/guest/settings.txt" --events "$dir/guest/events.jsonl" "${both[@]}" \
        "${guest[@]}" 2>"$dir/guest/err" &
    guest_pid=$!
    pids+=("$guest_pid")
}

# same_logs DIR: the two logs alike from the fight on (frames and times counted from its
# first frame) but for the online lines and the end's reason.
same_logs() {
    python3 - "$1/host/events.jsonl" "$1/guest/events.jsonl" <<'PY'
import json, sys
def read(path):
    events = [json.loads(line) for line in open(path)]
    first = next(i for i, e in enumerate(events) if e["event"] == "scene" and e["name"] == "2_twoPlayer")
    base = events[first]["frame"]
    out = []
    for e in events[first:]:
        if e["event"] == "online":
            continue
        e.pop("reason", None)
        e.pop("time", None)
        e["frame"] -= base
        out.append(e)
    return out
a, b = read(sys.argv[1]), read(sys.argv[2])
if a != b:
    for x, y in zip(a, b):
        if x != y:
            print("  first difference:", x, "|", y)
            break
    print("  host %d events, guest %d" % (len(a), len(b)))
    sys.exit(1)
if not any(e["event"] == "hit" for e in a):
    print("  no hit landed: the match was not played")
    sys.exit(1)
PY
}

hash_of() { tail -n 1 "$1" | sed -n 's/.*state_hash":"\([0-9a-f]*\).*/\1/p'; }

# match NAME [relay flags] -- [flags for both] -- [host's own flags]
match() {
    local name=$1 dir="$work/$1"
    shift
    local rflags=()
    while [ "$1" != "--" ]; do rflags+=("$1"); shift; done
    shift
    start_relay "$dir" "${rflags[@]}"
    start_pair "$dir" "$@"
    wait "$host_pid"
    local hrc=$?
    wait "$guest_pid"
    local grc=$?
    kill "$relay_pid" 2>/dev/null
    if [ $hrc -ne 0 ] || [ $grc -ne 0 ]; then
        echo "FAIL $name: exit $hrc (host), $grc (guest)"
        tail -n 3 "$dir/host/err" "$dir/guest/err"; fail=1; return 1
    fi
    if grep -q '"what":"desync"' "$dir/host/events.jsonl" "$dir/guest/events.jsonl"; then
        echo "FAIL $name: the games parted:"; grep -h '"online"' "$dir"/*/events.jsonl | grep -v delay
        fail=1; return 1
    fi
    if ! same_logs "$dir"; then echo "FAIL $name: the logs differ, or no hit"; fail=1; return 1; fi
    local h g
    h=$(hash_of "$dir/host/events.jsonl") g=$(hash_of "$dir/guest/events.jsonl")
    if [ -z "$h" ] || [ "$h" != "$g" ]; then
        echo "FAIL $name: state_hash $h (host), $g (guest)"; fail=1; return 1
    fi
    if ! ls "$dir"/host/recordings/*.rsrec "$dir"/guest/recordings/*.rsrec >/dev/null 2>&1; then
        echo "FAIL $name: the match was not recorded at both ends"; fail=1; return 1
    fi
    echo "ok $name: $(grep -c . "$dir/host/events.jsonl") events, state_hash $h," \
        "delays chosen (frames, round trip ms): $(grep -ho '"what":"delay","frames":[0-9]*\(,"round_trip_ms":[0-9]*\)\?' "$dir/host/events.jsonl" | sed 's/.*"frames":\([0-9]*\)\(,"round_trip_ms":\)\?\([0-9]*\)/\1 \3;/' | tr '\n' ' ')"
}

match whole-match -- --until-scene WinnerScene
# Each end's recording of it plays back to the match's state_hash.
for side in host guest; do
    rec=$(ls "$work/whole-match/$side/recordings/"*.rsrec 2>/dev/null | head -n 1)
    [ -n "$rec" ] || continue
    "$bin" --headless --replay "$rec" --events "$work/whole-match/$side/replay.jsonl" 2>/dev/null
    want=$(hash_of "$work/whole-match/$side/events.jsonl")
    got=$(hash_of "$work/whole-match/$side/replay.jsonl")
    if [ "$got" != "$want" ]; then
        echo "FAIL whole-match: the $side's recording replays to $got, not $want"; fail=1
    else
        echo "ok whole-match: the $side's recording replays to $got"
    fi
done
match with-pauses -- --frames 2400 -- --script "$src/tests/scenes/data/replay-pauses.txt"
# Either side's pause pauses both.
match guest-pauses -- --frames 2400 -- -- --script "$src/tests/scenes/data/replay-pauses.txt"
for who in with-pauses/guest guest-pauses/host; do
    if ! grep -q '"event":"pause"' "$work/$who/events.jsonl"; then
        echo "FAIL ${who%/*}: the pauses did not reach the ${who#*/}"; fail=1
    fi
done
# Through a slow relay the match goes at most d frames a one-way trip: 1800 frames here (half
# a minute of the match), so that the fight has time for its first hits: the two autoplays
# of an online match may circle for twenty seconds before one lands.
match slow-relay --test-delay-ms 100 --test-jitter-ms 30 -- --frames 1800
chosen=$(grep -ho '"what":"delay","frames":[0-9]*' "$work/slow-relay/host/events.jsonl" \
    "$work/slow-relay/guest/events.jsonl" | sed 's/.*://' | sort -n | tail -n 1)
if [ "${chosen:-0}" -lt 6 ]; then
    echo "FAIL slow-relay: the largest delay chosen was ${chosen:-none} frames, not 6 or more"
    fail=1
fi

# From the menu: the host presses ONLINE and CREATE, the guest ONLINE, JOIN, the room code's
# letters on the pad and GO; the match is the same at both ends.
dir="$work/from-the-menu"
start_relay "$dir"
mkdir -p "$dir/host" "$dir/guest"
printf '2.0 click PlayButton\n3.0 click OnlineButton\n4.0 click OnlineCreateButton\n' >"$dir/host.txt"
timeout 150 "$bin" --headless --scene 1_mainMenu --relay "$url" --script "$dir/host.txt" \
    --autoplay red --until-scene WinnerScene --settings "$dir/host/settings.txt" \
    --events "$dir/host/events.jsonl" 2>"$dir/host/err" &
host_pid=$!
pids+=("$host_pid")
code=""
for _ in $(seq 100); do
    code=$(sed -n 's/.*online room \([A-Z]*\).*/\1/p' "$dir/host/err")
    [ -n "$code" ] && break
    sleep 0.1
done
{
    printf '2.0 click PlayButton\n3.0 click OnlineButton\n3.5 click OnlineJoinButton\n'
    t=4
    for c in $(echo "$code" | grep -o .); do echo "$t click OnlineLetter$c"; t=$((t + 1)); done
    echo "$t click OnlineGoButton"
} >"$dir/guest.txt"
timeout 150 "$bin" --headless --scene 1_mainMenu --relay "$url" --script "$dir/guest.txt" \
    --autoplay blue --until-scene WinnerScene --settings "$dir/guest/settings.txt" \
    --events "$dir/guest/events.jsonl" 2>"$dir/guest/err"
grc=$?
wait "$host_pid"
hrc=$?
kill "$relay_pid" 2>/dev/null
h=$(hash_of "$dir/host/events.jsonl") g=$(hash_of "$dir/guest/events.jsonl")
if [ $hrc -ne 0 ] || [ $grc -ne 0 ] || ! same_logs "$dir" || [ -z "$h" ] || [ "$h" != "$g" ]; then
    echo "FAIL from-the-menu: exit $hrc, $grc, state_hash $h, $g (room '$code')"; fail=1
else
    echo "ok from-the-menu: room $code typed on the pad, state_hash $h"
fi

# ends_within DIR PID SECONDS PATTERN WHO: the game at PID ends in time, saying PATTERN.
ends_within() {
    local dir=$1 pid=$2 limit=$3 pattern=$4 who=$5 waited=0
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$waited" -ge $((limit * 10)) ]; then
            echo "FAIL $dir: the $who still runs ${limit} s on"; kill "$pid"; fail=1; return
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    if ! grep -q "$pattern" "$work/$dir/$who/err"; then
        echo "FAIL $dir: the $who did not say '$pattern':"; cat "$work/$dir/$who/err"; fail=1; return
    fi
    echo "ok $dir: the $who ended in $((waited / 10)).$((waited % 10)) s: $(grep online: "$work/$dir/$who/err" | tail -n 1)"
}

# started DIR: waits until both games are into the fight.
started() {
    for _ in $(seq 100); do
        grep -q '"event":"hit"' "$work/$1/host/events.jsonl" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

start_relay "$work/relay-killed"
start_pair "$work/relay-killed" --until-scene WinnerScene
started relay-killed || echo "(relay-killed: no hit seen before the kill)"
kill -9 "$relay_pid"
ends_within relay-killed "$host_pid" 5 "connection to the relay was lost" host
ends_within relay-killed "$guest_pid" 5 "connection to the relay was lost" guest

start_relay "$work/peer-killed"
start_pair "$work/peer-killed" --until-scene WinnerScene
started peer-killed || echo "(peer-killed: no hit seen before the kill)"
# The game itself, not the timeout around it.
kill -9 "$(pgrep -P "$guest_pid")"
ends_within peer-killed "$host_pid" 5 "the other player left" host
kill "$relay_pid" 2>/dev/null

# Bad online flags: one line, exit 2.
for bad in "--online join AB1DE --relay ws://127.0.0.1:1" "--online join ABCDI --relay ws://127.0.0.1:1" \
    "--online host" "--online visit --relay ws://127.0.0.1:1" "--online host --relay http://x"; do
    # shellcheck disable=SC2086
    "$bin" --headless $bad >/dev/null 2>"$work/bad.err"
    rc=$?
    if [ $rc -ne 2 ]; then echo "FAIL '$bad': exit $rc"; cat "$work/bad.err"; fail=1; fi
done
echo "ok bad online flags exit 2"
exit $fail
