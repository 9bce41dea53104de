#!/usr/bin/env bash
# Starts the real client as a wall screen under Xvfb at 1920x1080 on a demonstration board,
# keeps a screenshot, and checks that the database file is byte for byte as it was.
# usage: wallboard_screenshot.sh <folder of the built program> <artefacts folder>
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
source "$(dirname "$0")/client_home.sh"
# Someone else's board: the wall's own user is not registered on it.
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" SOMEONEELSE
before="$(sha256sum < "$work/demo.QDB")"

shoot_client 1920x1080 "$out/wallboard-real-1920x1080.png" --wallboard
after="$(sha256sum < "$work/demo.QDB")"
if [ "$before" != "$after" ]; then
  echo "the wallboard changed the database file" >&2
  exit 1
fi
if [ -s "$work/client.log" ]; then
  echo "the wallboard wrote to its terminal:" >&2
  cat "$work/client.log" >&2
  exit 1
fi
echo "screenshot: $out/wallboard-real-1920x1080.png; the database is unchanged"
