#!/usr/bin/env bash
# From an empty project on a virtual X display: opens the figure dialog from the
# data panel's "作成→" letters, types a surface into the function calculator,
# accepts both with Enter, saves the project through the save dialog and checks
# the saved file. The screenshots are kept in $TMPDIR for a look.
set -u
program="$1"
grab="$2"
source "$(dirname "$0")/xvfb_session.sh"
start_program
read -r _ empty <<<"$(shot empty)"

panel="$(window_of 'データパネル')"
graph="$(window_of '^3D-VORTAN')"
[ -n "$panel" ] && [ -n "$graph" ] || { echo "the windows do not show"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"
# The surface group comes first: its "作成→" shows the free letters, P first.
xdotool mousemove $((X + 22)) $((Y + 80)) click 1
sleep 1
xdotool mousemove $((X + 52)) $((Y + 80)) click 1
sleep 2
alive "opening the figure dialog"
shot dialog >/dev/null

xdotool type --delay 40 '(s,t,s*t)'
sleep 0.5
shot calculator >/dev/null
xdotool key Return
sleep 1
shot figure-dialog >/dev/null
xdotool key Return
sleep 2
alive "accepting the figure"
read -r _ drawn <<<"$(shot surface)"
[ "$drawn" != "$empty" ] || { echo "no surface was drawn"; exit 1; }

xdotool key --window "$graph" ctrl+s
sleep 2
xdotool type --delay 20 "$work/made.vt3"
xdotool key Return
sleep 2
alive "saving"
[ -s "$work/made.vt3" ] || { echo "the project was not saved"; cat "$work/log"; exit 1; }
summary="$("$program" --summary "$work/made.vt3")"
echo "$summary"
grep -q '曲面 1,' <<<"$summary" || { echo "the saved project holds no surface"; exit 1; }
iconv -f UTF-16 -t UTF-8 "$work/made.vt3" | grep -qF '(s,t,s*t)' || { echo "the formula is not in the file"; exit 1; }
echo "made a surface through the dialogs and saved it"
exit 0
