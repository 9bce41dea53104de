#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks what it installs.
# usage: check_package.sh <build folder>
set -euo pipefail
build="$1"
(cd "$build" && rm -f pellora_*.deb && cpack -G DEB > cpack.log)
deb="$(ls "$build"/pellora_*.deb)"
listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/pellora ./usr/lib/pellora/pellora ./usr/lib/pellora/DB.ENC ./usr/lib/pellora/help/index.html ./usr/lib/pellora/translations/pellora_de.qm \
         ./usr/share/applications/pellora.desktop ./usr/share/icons/hicolor/scalable/apps/pellora.svg \
         ./usr/share/icons/hicolor/48x48/apps/pellora.png ./usr/share/icons/hicolor/256x256/apps/pellora.png \
         ./usr/share/metainfo/com.quarrowsoftware.Pellora.metainfo.xml ./usr/share/man/man1/pellora.1.gz \
         ./usr/share/doc/pellora/copyright ./usr/share/doc/pellora/changelog.gz; do
  grep -qxF "$f" <<< "$listing" || { echo "the package lacks $f" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
# Shared-library dependencies come from dpkg-shlibdeps, libc among them.
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>='
desktop-file-validate packaging/pellora.desktop
# Debian's own checks: every finding is printed into the test log, an error fails.
echo "lintian $deb:"
rc=0
findings="$(lintian --fail-on error --display-info --pedantic "$deb" 2>&1)" || rc=$?
grep -v '^running with root privileges' <<< "$findings" || true
[ "$rc" -eq 0 ] || { echo "lintian: the package has errors" >&2; exit 1; }
echo "lintian: no errors"
appstreamcli validate --no-net packaging/com.quarrowsoftware.Pellora.metainfo.xml > /dev/null
echo "package: $deb"
