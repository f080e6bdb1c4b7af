#!/usr/bin/env bash
# Records whole matches and plays each back headless: the replay must write the same event
# log as the match (all but the end line's reason) and end on the same state_hash. Then a
# damaged recording must be refused with one line and exit 2.
#   replay_check.sh RINGSIDE SOURCE_DIR WORK_DIR [quick]
# quick (the sanitizer build, ten times slower): the one-player match, WATCH AGAIN and the
# damaged file only.
set -u
bin=$1 src=$2 work=$3 quick=${4:-}
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {
    local name=$1
    shift
    local dir="$work/$name"
    mkdir -p "$dir"
    # A bot level other than normal comes in through the settings the match starts with.
    if [ -n "${LEVEL:-}" ]; then
        printf 'ringside-settings 1\nint botLevel %s\nend\n' "$LEVEL" >"$dir/settings.txt"
    fi
    if ! "$bin" --headless --settings "$dir/settings.txt" --events "$dir/live.jsonl" "$@" 2>"$dir/live.err"; then
        echo "FAIL $name: the match run failed"; cat "$dir/live.err"; fail=1; return
    fi
    local rec
    rec=$(ls "$dir/recordings/"*.rsrec 2>/dev/null | head -n 1)
    if [ -z "$rec" ]; then echo "FAIL $name: no recording was saved"; fail=1; return; fi
    if ! "$bin" --headless --replay "$rec" --events "$dir/replay.jsonl" 2>"$dir/replay.err"; then
        echo "FAIL $name: the replay failed"; cat "$dir/replay.err"; fail=1; return
    fi
    # The replay starts at the match's first fight scene: compare from there on, frame and
    # time counted from that scene.
    if ! python3 - "$dir/live.jsonl" "$dir/replay.jsonl" <<'PY'; then
import json, sys
def fight(path):
    events = [json.loads(line) for line in open(path)]
    first = next(i for i, e in enumerate(events) if e["event"] == "scene" and e["name"] in ("3_singlePlayer", "2_twoPlayer"))
    base = events[first]["frame"]
    out = []
    winner = None
    for e in events[first:]:
        e = dict(e)
        e["frame"] -= base
        e.pop("time")
        if e["event"] == "end":
            # What the run did after the match (the menu again) is not in the recording.
            out = out[:winner + 1] if winner is not None else out
            out.append({"event": "end", "state_hash": e["state_hash"]})
            break
        if e["event"] == "scene" and e["name"] == "WinnerScene" and winner is None:
            winner = len(out)
        out.append(e)
    return out
live, replay = fight(sys.argv[1]), fight(sys.argv[2])
if live != replay:
    for a, b in zip(live, replay):
        if a != b:
            print("  first difference:", a, "|", b)
            break
    print("  live %d events, replay %d" % (len(live), len(replay)))
    sys.exit(1)
PY
        echo "FAIL $name: the replay's events differ from the match's"; fail=1; return
    fi
    echo "ok $name: $(stat -c %s "$rec") bytes, state_hash $(tail -n 1 "$dir/replay.jsonl" | sed 's/.*state_hash":"\([0-9a-f]*\).*/\1/')"
}
check one-player --seed 3 --scene 3_singlePlayer --autoplay red --until-scene WinnerScene
[ -n "$quick" ] || check two-player --seed 5 --scene 2_twoPlayer --autoplay both --until-scene WinnerScene
[ -n "$quick" ] || check with-pauses --seed 4 --scene 3_singlePlayer --autoplay red --until-scene WinnerScene \
    --script "$src/tests/scenes/data/replay-pauses.txt"
[ -n "$quick" ] || LEVEL=2 check hard-bot --seed 6 --scene 3_singlePlayer --autoplay red --until-scene WinnerScene
[ -n "$quick" ] || LEVEL=0 check easy-bot --seed 8 --scene 3_singlePlayer --autoplay red --until-scene WinnerScene
[ -n "$quick" ] || check from-the-intro --seed 1 --script "$src/scripts/whole-game.txt" --autoplay red

# WATCH AGAIN on the winner screen plays the same match back in the same run (running ahead
# undrawn to the last round): its frames end on the match's state_hash. SKIP returns to the
# winner screen with the match's settings as they were.
hash_of() { tail -n 1 "$1" | sed 's/.*state_hash":"\([0-9a-f]*\).*/\1/'; }
match_hash=$(hash_of "$work/one-player/live.jsonl")
# The settings keep the match's winner (1 Red, 2 Blue): the one the recorded match had.
match_winner=1
grep -q '"event":"match","winner":"blue"' "$work/one-player/live.jsonl" && match_winner=2
watches="watch-again watch-again-skip"
[ -z "$quick" ] || watches=watch-again
for watch in $watches; do
    dir="$work/$watch"
    mkdir -p "$dir"
    "$bin" --headless --seed 3 --scene 3_singlePlayer --autoplay red --settings "$dir/settings.txt" \
        --script "$src/tests/scenes/data/$watch.txt" --events "$dir/events.jsonl" 2>"$dir/err"
    loads=$(grep -c '"name":"WinnerScene"' "$dir/events.jsonl")
    if [ "$loads" -ne 2 ]; then
        echo "FAIL $watch: the winner screen loaded $loads times, not twice"; fail=1; continue
    fi
    if [ $watch = watch-again ] && [ "$(hash_of "$dir/events.jsonl")" != "$match_hash" ]; then
        echo "FAIL $watch: state_hash $(hash_of "$dir/events.jsonl"), the match's $match_hash"; fail=1; continue
    fi
    if ! grep -qx 'int score1int 0' "$dir/settings.txt" ||
        ! grep -qx "int Whowin $match_winner" "$dir/settings.txt"; then
        echo "FAIL $watch: the settings after it:"; cat "$dir/settings.txt"; fail=1; continue
    fi
    echo "ok $watch"
done

# A damaged file: one line naming the file and the reason, exit 2.
rec=$(ls "$work/one-player/recordings/"*.rsrec | head -n 1)
head -c 40 "$rec" >"$work/cut.rsrec"
"$bin" --headless --replay "$work/cut.rsrec" 2>"$work/cut.err"
rc=$?
if [ $rc -ne 2 ] || [ "$(wc -l <"$work/cut.err")" -ne 1 ] || ! grep -q "cut.rsrec: .*cut short" "$work/cut.err"; then
    echo "FAIL damaged file: exit $rc, said:"; cat "$work/cut.err"; fail=1
else
    echo "ok damaged file: $(cat "$work/cut.err")"
fi
exit $fail
