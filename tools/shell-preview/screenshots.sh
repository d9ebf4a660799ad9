#!/usr/bin/env bash
# Photographs the real penwick window under a private X server, once per theme asked for, from
# a throwaway home: screenshots.sh PENWICK PENWICK_STORE OUT_DIR [FAMILY:VARIANT ...]
# (default: the dark variant of each family). Needs Xvfb, openbox, xdotool, wmctrl, import.
set -euo pipefail

penwick=$1 store_tool=$2 out=$3
shift 3
themes=("$@")
[ ${#themes[@]} -gt 0 ] || themes=(journal:dark nord:dark dracula:dark)
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

wait_until() {
    local deadline=$((SECONDS + 60))
    until "${@:2}"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "gave up waiting for $1" >&2; exit 1; }
        sleep 0.2
    done
}

export HOME=$work/home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
store_dir=$HOME/Documents/penwick

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager" sh -c 'wmctrl -m >/dev/null 2>&1'

window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Penwick$' 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_of "$1")" ]; }
is_gone() { ! kill -0 "$1" 2>/dev/null; }

# run SHOT: starts penwick, photographs its window into SHOT (unless empty) and closes it.
run() {
    "$penwick" >"$work/penwick.out" 2>"$work/penwick.err" &
    local pid=$!
    pids+=("$pid")
    wait_until "the window" has_window "$pid"
    local window
    window=$(window_of "$pid")
    if [ -n "$1" ]; then
        sleep 1.5  # the first frames and the theme's fade
        import -window "$window" "$1"
        echo "$1: $(identify -format '%wx%h' "$1")"
    fi
    wmctrl -i -c "$window"
    wait_until "penwick to end" is_gone "$pid"
}

run ""  # the first run makes the stores
for theme in "${themes[@]}"; do
    family=${theme%%:*} variant=${theme#*:}
    "$store_tool" put "$store_dir" settings themeFamily "\"$family\"" >/dev/null
    "$store_tool" put "$store_dir" settings themeVariant "\"$variant\"" >/dev/null
    # Same place and size every time: the default size, at the top left.
    "$store_tool" put "$store_dir" settings windowX 0.0 >/dev/null
    "$store_tool" put "$store_dir" settings windowY 0.0 >/dev/null
    "$store_tool" put "$store_dir" settings windowWidth 1200.0 >/dev/null
    "$store_tool" put "$store_dir" settings windowHeight 800.0 >/dev/null
    run "$out/penwick-$family-$variant.png"
done
