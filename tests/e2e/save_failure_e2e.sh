#!/usr/bin/env bash
# Starts the real penwick program with its store directory on a small file system of its own (a
# tmpfs in a private mount namespace, so nothing outside sees it): the user opens a journal,
# makes an entry with Ctrl+N, names it and writes; the file system fills up while the user
# writes on; the editor keeps the text, tries to save at its ticks and fails; once space is
# freed, the next tick saves, and the store holds every word, also after the window is closed.
#
# Usage: save_failure_e2e.sh PENWICK PENWICK_STORE [SCREENSHOT.png]
# With SCREENSHOT, the screen is captured while the disk is full (with the editor's message bar).
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing, or no mount namespace can be made).
set -euo pipefail

penwick=$1
store_tool=$2
screenshot=${3:-}
limit=${PENWICK_E2E_WAIT_SECONDS:-180}  # generous: the sanitizer build starts slowly

for tool in Xvfb openbox xdotool wmctrl xwininfo unshare mount umount; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (run tools/install-deps.sh)"
        exit 77
    fi
done

# The tmpfs is mounted in a mount namespace of this script's own: as root a plain one, otherwise
# one inside a user namespace, where an ordinary user may mount a tmpfs.
if [ -z "${PENWICK_E2E_OWN_MOUNTS:-}" ]; then
    if [ "$(id -u)" = 0 ]; then
        namespace=(unshare --mount --propagation private)
    else
        namespace=(unshare --user --map-root-user --mount --propagation private)
    fi
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "SKIPPED: no private mount namespace can be made here (${namespace[*]})"
        exit 77
    fi
    PENWICK_E2E_OWN_MOUNTS=1 exec "${namespace[@]}" bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
store_dir=$work/home/Documents/penwick
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    umount "$store_dir" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    if [ -n "$screenshot" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "${screenshot%.png}-failed.png" 2>/dev/null || true
    fi
    for log in "$work"/*.err; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 40 "$log"; }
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
mkdir -p "$store_dir" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

mount -t tmpfs -o size=1m penwick-e2e "$store_dir" || fail "could not mount a tmpfs on $store_dir"

# One journal to write in, stored as the application stores it; the other stores start empty.
for name in settings journals entries tags search_index prompts backlinks attachments; do
    : >"$store_dir/$name.store"
done
journal_id=0b6f3a52-8c1e-4f5e-9a39-2f1d6c7e8a90
"$store_tool" put "$store_dir" journals "$journal_id" \
    "{\"id\":\"$journal_id\",\"title\":\"Harbour Notes\",\"description\":null,\"color\":null,\"icon\":null,\
\"createdAt\":\"2026-01-05T08:00:00.000\",\"modifiedAt\":\"2026-01-05T08:00:00.000\",\"isEncrypted\":false,\
\"isArchived\":false,\"isFavorite\":false}" >/dev/null

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager" wmctrl -m >/dev/null 2>&1

"$penwick" >"$work/penwick.out" 2>"$work/penwick.err" &
app=$!
pids+=("$app")

window_of() { xdotool search --all --onlyvisible --pid "$app" --name '^Penwick$' 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_of)" ]; }
wait_until "the window" has_window
window=$(window_of)
wmctrl -i -r "$window" -e 0,0,0,1200,800
wait_until "the window's size" sh -c "xwininfo -id $window | grep -q 'Width: 1200'"
sleep 1  # let the first layout settle before clicking into it

# The client area's corner: clicks are made relative to it.
origin_x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
origin_y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.3
}

entries_dump() { "$store_tool" dump "$store_dir" entries; }
stored_text_has() { entries_dump | grep -q -- "$1"; }

# The journal's card heads the journal list; Ctrl+N makes an entry with its title selected.
click 140 85
xdotool key ctrl+n
wait_until "the new entry" stored_text_has '"title":"Untitled Entry"'
xdotool type --delay 30 'Harbour at dawn'
xdotool key Tab
xdotool type --delay 30 'Calm water.'
wait_until "the first words to be saved" stored_text_has 'Calm water.'
stored_text_has '"title":"Harbour at dawn"' || fail "the typed title was not saved: $(entries_dump)"

# The disk fills up while the user writes on, a word per tick. The stores' files still have room
# in their last page of memory, so the first few saves go through; one of them fails.
dd if=/dev/zero of="$store_dir/filler" bs=4k >/dev/null 2>&1 || true
save_failed() { grep -q 'Could not save the entry' "$work/penwick.err"; }
typed='Calm water.'
saved_or_failed() { save_failed || stored_text_has "$typed"; }
for word in A heron stood on the slipway while gulls argued over the nets and the tide turned slowly \
    back toward the harbour wall under a low grey sky; do
    xdotool type --delay 20 " $word"
    typed="$typed $word"
    wait_until "the save of \"$word\" or its failure" saved_or_failed
    save_failed && break
done
save_failed || fail "no save failed on the full disk: $(entries_dump)"
last_saved=$(entries_dump)
sleep 6  # another tick, which fails as well
stored_text_has "$typed" && fail "a save claims to have written on a full disk: $(entries_dump)"
[ "$(entries_dump)" = "$last_saved" ] || fail "the entries store changed on a full disk"
kill -0 "$app" 2>/dev/null || fail "penwick ended when the disk was full"
[ -z "$screenshot" ] || import -window root "$screenshot"

# Space comes back: the next tick saves everything typed.
rm -f "$store_dir/filler"
wait_until "the save after space was freed" stored_text_has "$typed"

wmctrl -i -c "$window"
wait_until "penwick to end" sh -c "! kill -0 $app 2>/dev/null"
status=0
wait "$app" || status=$?
[ "$status" = 0 ] || fail "penwick ended with status $status after its window was closed"
stored_text_has "$typed" || fail "the text is gone after closing: $(entries_dump)"
for name in settings journals entries tags search_index prompts backlinks attachments; do
    "$store_tool" verify "$store_dir" "$name" | grep -q "intact: yes" \
        || fail "the store \"$name\" is damaged: $("$store_tool" verify "$store_dir" "$name")"
done

umount "$store_dir"
echo "PASSED"
