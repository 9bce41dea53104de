# Sourced by the scripts that start the real client. Gives it a throwaway home: sets
# `work` (removed on exit), XDG_CONFIG_HOME and XDG_RUNTIME_DIR.
work="$(mktemp -d)"
xvfb=""
trap '[ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# own_display SCREEN: starts an Xvfb of its own on a screen of SCREEN (WxHxDEPTH) and points
# DISPLAY at it. Xvfb picks a free display itself, so scripts run side by side never share
# one (xvfb-run -a may pick the same one twice); it ends with the script.
own_display() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  local tries=0
  until grep -qx '[0-9]\+' "$work/display" 2>/dev/null; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 600 ]; then
      echo "Xvfb did not start:" >&2
      cat "$work/xvfb.log" >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  export DISPLAY=":$(cat "$work/display")"
}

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
  own_display "${screen}x24"
  "$work/shoot.sh"
  test -s "$png"
}
