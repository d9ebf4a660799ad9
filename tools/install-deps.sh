#!/usr/bin/env bash
# Installs every Debian package Penwick needs to build, run and test, skipping what is present.
# Run as root, or as a user with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qtkeychain-qt6-dev libsecret-1-dev
  gnome-keyring dbus dbus-x11 zlib1g-dev
  fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-dejavu-core
  xvfb xauth imagemagick xdotool wmctrl openbox x11-utils
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev fortunes python3
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exec bash "$(dirname "$0")/install-fonts.sh"
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
bash "$(dirname "$0")/install-fonts.sh"
