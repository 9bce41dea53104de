#!/usr/bin/env bash
# Starts the real client under Xvfb on a demonstration board and keeps a screenshot.
# usage: screenshot.sh <folder of the built program> <artifacts folder>
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
logon="$(id -un | tr 'a-z' 'A-Z')"
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" "$logon"

cat > "$work/shoot.sh" <<SHOT
#!/usr/bin/env bash
set -e
"$bin/pellora" > "$work/client.log" 2>&1 &
pid=\$!
sleep 6
kill -0 \$pid  # still running
import -window root "$out/board.png"
kill \$pid
wait \$pid || true
SHOT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 900x600x24" "$work/shoot.sh"
test -s "$out/board.png"
echo "screenshot: $out/board.png"
