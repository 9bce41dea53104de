#!/usr/bin/env bash
# Opens every window at scale 2 on a 1280x800 virtual screen and checks it fits; the
# pictures of the windows are kept.
# usage: fit_screens.sh <folder of the built program> <pictures folder>
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
source "$(dirname "$0")/client_home.sh"
logon="$(id -un | tr 'a-z' 'A-Z')"
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" "$logon" --messages > /dev/null
own_display 1280x800x24
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$bin/pellora_fit_screen" "$work/demo.QDB" "$logon" "$out"
