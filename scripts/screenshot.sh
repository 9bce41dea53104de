#!/usr/bin/env bash
# Starts the real client under Xvfb on a demonstration board and keeps a screenshot.
# usage: screenshot.sh <folder of the built program> <artifacts folder>
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
source "$(dirname "$0")/client_home.sh"
logon="$(id -un | tr 'a-z' 'A-Z')"
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" "$logon"

shoot_client 900x600 "$out/board.png"
echo "screenshot: $out/board.png"
