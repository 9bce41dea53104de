#!/usr/bin/env bash
# Installs the Debian packages the client and its tests need (only those missing).
set -euo pipefail
packages=(cmake make g++ pkg-config python3 clang-format qt6-base-dev qt6-svg-dev libsqlite3-dev libpq-dev postgresql libgtest-dev
          qt6-l10n-tools qt6-translations-l10n python3-pyatspi at-spi2-core dbus-daemon
          xvfb xauth imagemagick poppler-utils fonts-dejavu-core appstream dpkg dpkg-dev lintian desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
