#!/usr/bin/env bash
# Runs the demonstration script of a sample project on a virtual X display: clicks
# its button on the data panel, checks the graph caption while it runs, answers its
# Pause, then starts it again and stops it with F1. The screenshots are kept in
# $TMPDIR for a look.
set -u
program="$1"
grab="$2"
project="$3"
source "$(dirname "$0")/xvfb_session.sh"
start_program "$project"
read -r _ before <<<"$(shot script-before)"

panel="$(window_of 'データパネル')"
graph="$(window_of '^3D-VORTAN')"
[ -n "$panel" ] && [ -n "$graph" ] || { echo "the windows do not show"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"
# The only script button sits in the note group, below the curve, point and parameter groups.
button_x=$((X + 150)); button_y=$((Y + 466))

xdotool mousemove "$button_x" "$button_y" click 1
sleep 1
caption="$(xdotool getwindowname "$graph")"
echo "while running: $caption"
grep -q 'F1キーで中断' <<<"$caption" || { echo "the caption does not say how to stop"; exit 1; }
sleep 5
alive "running the script"
read -r _ paused <<<"$(shot script-paused)"
[ "$paused" != "$before" ] || { echo "the script drew nothing"; exit 1; }
xdotool key Return
sleep 1
alive "answering the pause"
caption="$(xdotool getwindowname "$graph")"
grep -q 'F1キーで中断' <<<"$caption" && { echo "the caption was not restored: $caption"; exit 1; }

xdotool mousemove "$button_x" "$button_y" click 1
sleep 1
xdotool key F1
sleep 1
shot script-interrupt >/dev/null
xdotool key Return
sleep 1.5
alive "interrupting the script"
caption="$(xdotool getwindowname "$graph")"
grep -q 'F1キーで中断' <<<"$caption" && { echo "F1 did not stop the script"; exit 1; }
echo "ran the script, answered its pause and stopped it with F1"
exit 0
