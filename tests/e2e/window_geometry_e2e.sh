#!/usr/bin/env bash
# Starts the real penwick program under an X server and window manager of its own, with a
# throwaway home: the first window opens 1200 x 800 with a 900 x 600 minimum; a close made the
# way a user makes it keeps the window's place and size in the settings store; the next start
# reopens exactly there; a second copy started meanwhile says why it cannot run, shows its
# dialog and exits with a failure, while the first copy runs on with its data intact.
#
# Usage: window_geometry_e2e.sh PENWICK PENWICK_STORE
# Exit status: 0 passed, 1 failed, 77 skipped (a tool of tools/install-deps.sh is missing).
set -euo pipefail

penwick=$1
store_tool=$2
limit=${PENWICK_E2E_WAIT_SECONDS:-180}  # generous: the sanitizer build starts slowly

for tool in Xvfb openbox xdotool wmctrl xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (run tools/install-deps.sh)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    for log in "$work"/*.err; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
    done
    exit 1
}

# Runs the command until it succeeds, or fails the test after the wait limit.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "gave up waiting for $what"
        sleep 0.2
    done
}

export HOME=$work/home
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER
store_dir=$HOME/Documents/penwick

# An X server on a display number it picks itself, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager" wmctrl -m >/dev/null 2>&1

# start NAME: starts penwick in the background with its output in NAME.out and NAME.err.
start() {
    "$penwick" >"$work/$1.out" 2>"$work/$1.err" &
    started=$!
    pids+=("$started")
}

# The visible top-level window of process pid named exactly name.
window_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n1
}

has_window() { [ -n "$(window_of "$1" "$2")" ]; }

# "X Y WIDTH HEIGHT" of a window, as the X server reports it.
geometry_of() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

geometry_is() { [ "$(geometry_of "$1")" = "$2" ]; }
size_is() { [ "$(geometry_of "$1" | cut -d' ' -f3-)" = "$2" ]; }
is_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits for process pid to end and sets status to its exit status.
await_exit() {
    wait_until "process $1 to end" is_gone "$1"
    status=0
    wait "$1" || status=$?
}

settings_dump() { "$store_tool" dump "$store_dir" settings; }

# --- First run: no geometry stored.
start first
first=$started
wait_until "the first window" has_window "$first" Penwick
window=$(window_of "$first" Penwick)
wait_until "the first window's default size" size_is "$window" "1200 800"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 900 by 600" \
    || fail "the window has no 900 x 600 minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"
if settings_dump | grep -q '"key":"window'; then
    fail "geometry was stored before the window was closed"
fi

# The user moves and resizes the window, then closes it with the window manager's close button.
xdotool windowmove "$window" 150 120
xdotool windowsize "$window" 1000 700
wait_until "the resized window" size_is "$window" "1000 700"
sleep 0.5  # let the window manager's last configure event arrive before reading the place
placed=$(geometry_of "$window")
wmctrl -i -c "$window"
await_exit "$first"
[ "$status" = 0 ] || fail "penwick ended with status $status after its window was closed"

dump=$(settings_dump)
for key in windowX windowY windowWidth windowHeight; do
    grep -q "\"key\":\"$key\"" <<<"$dump" || fail "\"$key\" was not stored at close: $dump"
done
grep -q '{"key":"windowWidth","value":1000.0}' <<<"$dump" || fail "wrong width stored: $dump"
grep -q '{"key":"windowHeight","value":700.0}' <<<"$dump" || fail "wrong height stored: $dump"

# --- Second run: the window reopens where and as large as it was.
start second
second=$started
wait_until "the second window" has_window "$second" Penwick
window=$(window_of "$second" Penwick)
deadline=$((SECONDS + limit))
until geometry_is "$window" "$placed"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "reopened at $(geometry_of "$window"), closed at $placed"
    sleep 0.2
done

# --- A second copy while the first runs: an answer on stderr and in a dialog, then a failure.
start copy
copy=$started
wait_until "the second copy's error" grep -q "Penwick could not open its data" "$work/copy.err"
grep -q "in use by another running copy of Penwick" "$work/copy.err" \
    || fail "the second copy does not say why: $(cat "$work/copy.err")"
wait_until "the second copy's dialog" has_window "$copy" Penwick
dialog=$(window_of "$copy" Penwick)
[ "$(geometry_of "$dialog")" != "$placed" ] || fail "the second copy showed a main window: $(geometry_of "$dialog")"
wmctrl -i -c "$dialog"
await_exit "$copy"
[ "$status" != 0 ] || fail "the second copy ended with status 0"

kill -0 "$second" 2>/dev/null || fail "the running copy ended when the second copy started"
has_window "$second" Penwick || fail "the running copy lost its window"
for name in settings journals entries tags search_index prompts backlinks attachments; do
    "$store_tool" verify "$store_dir" "$name" | grep -q "intact: yes" \
        || fail "the store \"$name\" is damaged: $("$store_tool" verify "$store_dir" "$name")"
done

# The running copy still saves its geometry at close.
xdotool windowsize "$window" 1100 750
wait_until "the resized window" size_is "$window" "1100 750"
wmctrl -i -c "$window"
await_exit "$second"
[ "$status" = 0 ] || fail "penwick ended with status $status after its window was closed"
settings_dump | grep -q '{"key":"windowWidth","value":1100.0}' || fail "the new width was not stored: $(settings_dump)"

echo "PASSED"
