#!/usr/bin/env bash
# Starts the real client as a wall screen under Xvfb at 1920x1080 on a demonstration board,
# keeps a screenshot, and checks that the database file is byte for byte as it was.
# usage: wallboard_screenshot.sh <folder of the built program> <artefacts folder>
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Someone else's board: the wall's own user is not registered on it.
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" SOMEONEELSE
before="$(sha256sum < "$work/demo.QDB")"

cat > "$work/shoot.sh" <<SHOT
#!/usr/bin/env bash
set -e
"$bin/pellora" --wallboard > "$work/client.log" 2>&1 &
pid=\$!
sleep 6
kill -0 \$pid  # still running
import -window root "$out/wallboard-real-1920x1080.png"
kill \$pid
wait \$pid || true
SHOT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/shoot.sh"
test -s "$out/wallboard-real-1920x1080.png"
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
