#!/usr/bin/env bash
# Times `vortan3d --export` of the workload project to PNG against gnuplot's splot
# of the same surface and curve (pngcairo, 800x600), as whole processes, each
# side's start-up (an empty picture) subtracted. Prints the ratio.
# Usage: bench/export_vs_gnuplot.sh path/to/vortan3d [runs]
set -euo pipefail
prog="$1"
runs="${2:-10}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (Debian package gnuplot-nox)"; exit 1; }

"$prog" --resave "$root/sample/workload.vt3" "$work/w.vt3" >/dev/null
# The empty picture: the workload project with both figures removed.
printf 'Vortan/3D 1.21\r\n[Don'"'"'t Edit]\r\n----------\r\n' > "$work/empty.vt3"

cat > "$work/w.gp" <<'GP'
set terminal pngcairo size 800,600
set output ARG1
set parametric
set urange [0:2]
set vrange [0:2*pi]
set isosamples 201,201
set samples 201,201  # per isoline; the curve then gets fewer samples than ours, which favours gnuplot
splot u*cos(v), u*sin(v), u**2/2-sin(3*v) notitle, cos(5*v), sin(3*v), v/5 notitle
GP
cat > "$work/e.gp" <<'GP'
set terminal pngcairo size 800,600
set output ARG1
set parametric
splot 1/0, 1/0, 1/0 notitle
GP

ms() { date +%s%N; }
best() {  # best of $runs wall times in ms of the given command
  local best=999999999 t0 t1
  for _ in $(seq "$runs"); do
    t0=$(ms); "$@" >/dev/null 2>&1; t1=$(ms)
    (( (t1 - t0) / 1000 < best )) && best=$(( (t1 - t0) / 1000 ))
  done
  echo "$best"
}
v_full=$(best "$prog" --export "$work/v.png" "$work/w.vt3")
v_empty=$(best "$prog" --export "$work/e.png" "$work/empty.vt3")
g_full=$(best gnuplot -c "$work/w.gp" "$work/g.png")
g_empty=$(best gnuplot -c "$work/e.gp" "$work/ge.png")
v=$(( v_full - v_empty )); g=$(( g_full - g_empty ))
(( v < 1 )) && v=1
echo "vortan3d --export: ${v_full} us total, ${v_empty} us start-up, ${v} us drawing"
echo "gnuplot splot:     ${g_full} us total, ${g_empty} us start-up, ${g} us drawing"
awk -v g="$g" -v v="$v" 'BEGIN { printf "gnuplot / vortan3d: %.1f (target >= 15)\n", g / v }'
