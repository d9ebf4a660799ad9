#!/usr/bin/env bash
# Fills a fresh Penwick store directory with demo journals, entries and tags for screenshots and
# trying things out: seed.sh STORE_DIR [PENWICK_STORE]. Penwick must not be running on it.
# The store tool comes from the second argument or $PENWICK_STORE (the built penwick-store).
# Entry texts are Debian's fortunes (package "fortunes"); the picture of the formatted entry is
# drawn with ImageMagick and written next to the store directory. Needs python3.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: seed.sh STORE_DIR [PENWICK_STORE]" >&2
    exit 2
fi
store_dir=$1
store_tool=${2:-${PENWICK_STORE:-}}
if [ -z "$store_tool" ] || [ ! -x "$store_tool" ]; then
    echo "seed.sh: give the penwick-store program as the second argument or in \$PENWICK_STORE" >&2
    exit 2
fi
fortunes=/usr/share/games/fortunes
if [ ! -r "$fortunes/wisdom" ]; then
    echo "seed.sh: Debian's fortunes are missing ($fortunes); run tools/install-deps.sh" >&2
    exit 2
fi

# A store file with no frames is an empty store; the tool writes only into existing stores.
mkdir -p "$store_dir"
for name in settings journals entries tags search_index prompts backlinks attachments; do
    [ -e "$store_dir/$name.store" ] || : >"$store_dir/$name.store"
done

if [ -n "$("$store_tool" dump "$store_dir" journals)" ]; then
    echo "seed.sh: $store_dir already holds journals; give a fresh directory" >&2
    exit 2
fi

image_dir=$(cd "$store_dir/.." && pwd)/penwick-demo
mkdir -p "$image_dir"
image=$image_dir/garden-sketch.png
convert -size 480x270 gradient:'#F1C40F'-'#2ECC71' \
    -fill '#2C2416' -draw 'rectangle 0,230 480,270' \
    -fill '#E74C3C' -draw 'circle 120,170 120,205' \
    -fill '#E67E22' -draw 'circle 250,150 250,190' \
    -fill '#9B59B6' -draw 'circle 370,175 370,200' \
    -fill '#FFFFFF' -pointsize 28 -draw "text 24,48 'Garden, spring plan'" \
    "$image"

python3 "$(dirname "$0")/seed_content.py" "$store_dir" "$store_tool" "$fortunes" "$image"
