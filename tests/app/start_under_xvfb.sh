#!/usr/bin/env bash
# Starts the real program with a project on a virtual X display, checks that it
# keeps running and that its windows cover part of the screen, and saves the
# screenshot beside the test's output for a look.
set -u
program="$1"
grab="$2"
project="$3"
work="$(mktemp -d)"
trap 'kill "$app" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
unset QT_QPA_PLATFORM
mkdir -p "$HOME"

"$program" "$project" >"$work/log" 2>&1 &
app=$!
sleep 4
kill -0 "$app" 2>/dev/null || { echo "the program stopped:"; cat "$work/log"; exit 1; }
covered="$("$grab" "$work/screen.png")" || { echo "no screenshot"; exit 1; }
cp "$work/screen.png" "${TMPDIR:-/tmp}/vortan3d-start-screen.png"
echo "screen covered by windows: $covered"
awk -v c="$covered" 'BEGIN { exit !(c > 0.2) }' || { echo "the windows do not show"; exit 1; }
kill "$app"
wait "$app" 2>/dev/null
exit 0
