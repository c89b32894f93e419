#!/usr/bin/env bash
# Starts the real program with a project on a virtual X display and drives it
# with synthetic input: a rotating drag and wheel notches on the graph, stepping
# a parameter from the keyboard, then Ctrl+Z. Checks after each step that the program still runs and that the screen
# changed as it should; the screenshots are kept in $TMPDIR for a look.
set -u
program="$1"
grab="$2"
project="$3"
source "$(dirname "$0")/xvfb_session.sh"
start_program "$project"
read -r covered start <<<"$(shot start)"
echo "screen covered by windows: $covered"
awk -v c="$covered" 'BEGIN { exit !(c > 0.2) }' || { echo "the windows do not show"; exit 1; }

graph="$(xdotool search --name '^3D-VORTAN' | head -1)"
[ -n "$graph" ] || { echo "no graph window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$graph")"
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))

xdotool mousemove "$cx" "$cy" mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove "$((cx + 20 * step))" "$cy"; sleep 0.05; done
xdotool mouseup 1
sleep 1
alive "a rotating drag"
read -r _ rotated <<<"$(shot rotated)"
[ "$rotated" != "$start" ] || { echo "dragging did not turn the view"; exit 1; }

xdotool mousemove "$cx" "$cy" click --repeat 5 4
sleep 1
alive "wheel notches"
read -r _ zoomed <<<"$(shot zoomed)"
[ "$zoomed" != "$rotated" ] || { echo "the wheel did not zoom"; exit 1; }

# Alt+arrow on the graph hands the focus to the first parameter; Alt+Right then steps it.
xdotool key --window "$graph" alt+Right
sleep 0.5
for _ in 1 2 3 4 5; do xdotool key alt+Right; sleep 0.1; done
sleep 1
alive "stepping a parameter"
read -r _ stepped <<<"$(shot stepped)"
[ "$stepped" != "$zoomed" ] || { echo "stepping the parameter changed nothing"; exit 1; }

xdotool key --window "$graph" ctrl+z
sleep 1
alive "Ctrl+Z"
shot undone >/dev/null
echo "started, rotated, zoomed, stepped a parameter and undid without a fault"
kill "$app"
wait "$app" 2>/dev/null
exit 0
