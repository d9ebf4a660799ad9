#!/usr/bin/env bash
# Puts the dyslexia-friendly font Atkinson Hyperlegible (four TrueType files and their licence)
# into assets/fonts/, where Penwick loads it at start-up. The files come from the npm package
# @expo-google-fonts/atkinson-hyperlegible; nothing is downloaded when they are already there.
# Run as root, or as a user with sudo when npm is not installed yet.
set -euo pipefail
cd "$(dirname "$0")/.."

package=@expo-google-fonts/atkinson-hyperlegible
version=0.4.1
font_dir=assets/fonts
fonts=(
  AtkinsonHyperlegible_400Regular.ttf
  AtkinsonHyperlegible_400Regular_Italic.ttf
  AtkinsonHyperlegible_700Bold.ttf
  AtkinsonHyperlegible_700Bold_Italic.ttf
)
licence=OFL.txt

complete=1
for f in "${fonts[@]}" "$licence"; do
  [ -s "$font_dir/$f" ] || complete=0
done
if [ "$complete" -eq 1 ]; then
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  echo "Installing: npm"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Fetching the Atkinson Hyperlegible font ($package@$version)"
npm install --prefix "$work" --no-audit --no-fund --no-package-lock --silent "$package@$version"
source_dir="$work/node_modules/$package"

mkdir -p "$font_dir"
for f in "${fonts[@]}"; do
  found=$(find "$source_dir" -type f -name "$f" -print -quit)
  if [ -z "$found" ]; then
    echo "install-fonts: $package@$version has no $f" >&2
    exit 1
  fi
  cp "$found" "$font_dir/$f"
done
cp "$source_dir/LICENSE_FONT" "$font_dir/$licence"
echo "Installed the Atkinson Hyperlegible font into $font_dir"
