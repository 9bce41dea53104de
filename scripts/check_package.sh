#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks what it installs.
# usage: check_package.sh <build folder>
set -euo pipefail
build="$1"
(cd "$build" && rm -f pellora_*.deb && cpack -G DEB > cpack.log)
deb="$(ls "$build"/pellora_*.deb)"
listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/pellora ./usr/lib/pellora/pellora ./usr/lib/pellora/DB.ENC ./usr/lib/pellora/help/index.html \
         ./usr/share/applications/pellora.desktop ./usr/share/icons/hicolor/scalable/apps/pellora.svg \
         ./usr/share/icons/hicolor/48x48/apps/pellora.png ./usr/share/icons/hicolor/256x256/apps/pellora.png \
         ./usr/share/metainfo/com.quarrowsoftware.Pellora.metainfo.xml; do
  grep -qxF "$f" <<< "$listing" || { echo "the package lacks $f" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
appstreamcli validate --no-net packaging/com.quarrowsoftware.Pellora.metainfo.xml > /dev/null
echo "package: $deb"
