# Shared by the end-to-end scripts: a virtual X display with a private home, the
# program started on it, and helpers to check it still runs and to take screenshots.
# Expects $program and $grab; defines $work, $app, alive, shot.
work="$(mktemp -d)"
keep="${TMPDIR:-/tmp}"
trap 'kill "$app" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
unset QT_QPA_PLATFORM
mkdir -p "$HOME"

start_program() {  # arguments of the program
    "$program" "$@" >"$work/log" 2>&1 &
    app=$!
    sleep 4
    alive "starting"
}
alive() { kill -0 "$app" 2>/dev/null || { echo "the program stopped after $1:"; cat "$work/log"; exit 1; }; }
shot() {  # name -> prints "covered checksum"
    "$grab" "$work/$1.png" || { echo "no screenshot"; exit 1; }
    cp "$work/$1.png" "$keep/vortan3d-$1.png"
}
window_of() {  # title pattern -> window id
    xdotool search --onlyvisible --name "$1" | head -1
}
