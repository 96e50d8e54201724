#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only
# asks apt for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-ibase libgl-dev zlib1g-dev libjemalloc-dev
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libgtest-dev
  poppler-utils fonts-dejavu-core qt6-translations-l10n dpkg-dev lintian gdb
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
# The server package tries to start its service; without an init system that
# fails harmlessly, and we never run it as a service anyway.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
