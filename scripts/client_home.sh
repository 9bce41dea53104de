# Sourced by the scripts that start the real client. Gives it a throwaway home: sets
# `work` (removed on exit), XDG_CONFIG_HOME and XDG_RUNTIME_DIR.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# shoot_client SCREEN PNG [ARGUMENT...]: starts "$bin/pellora" with the arguments under Xvfb
# on a screen of SCREEN (WxH), pictures the whole screen into PNG after six seconds and ends
# the client; fails when the client ended before. Its output goes to "$work/client.log".
shoot_client() {
  local screen="$1" png="$2" args=""
  shift 2
  if [ $# -gt 0 ]; then args="$(printf '%q ' "$@")"; fi
  cat > "$work/shoot.sh" <<SHOT
#!/usr/bin/env bash
set -e
"$bin/pellora" $args> "$work/client.log" 2>&1 &
pid=\$!
sleep 6
kill -0 \$pid  # still running
import -window root "$png"
kill \$pid
wait \$pid || true
SHOT
  chmod +x "$work/shoot.sh"
  xvfb-run -a -s "-screen 0 ${screen}x24" "$work/shoot.sh"
  test -s "$png"
}
