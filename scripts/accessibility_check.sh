#!/usr/bin/env bash
# Starts the real client under Xvfb on a private session bus with the accessibility bus, reads
# it as a screen reader does and fails on a control on screen without a name.
# usage: accessibility_check.sh <folder of the built program>
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/client_home.sh"
logon="$(id -un | tr 'a-z' 'A-Z')"
"$bin/pellora_seed" "$bin/DB.ENC" "$work/demo.QDB" "$logon"

cat > "$work/read.sh" <<RUN
#!/usr/bin/env bash
set -u
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=\$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin/pellora" > "$work/client.log" 2>&1 &
client=\$!
trap 'kill \$client \$launcher 2>/dev/null; wait \$client 2>/dev/null' EXIT
# Debian's own Python: pyatspi is installed for it.
/usr/bin/python3 "$here/atspi_names.py" \$client
RUN
chmod +x "$work/read.sh"
rc=0
own_display 1280x900x24
dbus-run-session -- "$work/read.sh" || rc=$?
[ "$rc" -eq 0 ] || { echo "client output:"; cat "$work/client.log"; }
exit "$rc"
