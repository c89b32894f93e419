#!/usr/bin/env bash
# The saddle, revolution and connected-figures samples exported by the real program as
# thickened STL and OBJ models, opened in independent readers: admesh checks each STL
# as a solid (edges, normals, volume), assimp imports each OBJ with its materials.
# Bad input and unwritable targets end with a message, a non-zero status and no file.
# Usage: mesh_export_readers.sh PROGRAM SAMPLE_DIR
set -u
prog="$1"
samples="$2"
for reader in admesh assimp; do
  command -v "$reader" >/dev/null || { echo "SKIP: $reader is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "$*"; }
bad() { echo "FAIL: $*"; fail=1; }

# admesh's figure for a name, e.g. "Degenerate facets" -> 0.
admesh_value() { sed -n "s/^$2 *: *\([-0-9.]*\).*/\1/p" "$1" | head -n 1; }

for sample in saddle revolution connected-figures; do
  stl="$work/$sample.stl"
  obj="$work/$sample.obj"
  if ! "$prog" --export "$stl" "$samples/$sample.vt3" --thickness 2 >"$work/$sample.out" 2>&1; then
    bad "$sample.stl not exported: $(cat "$work/$sample.out")"; continue
  fi
  admesh "$stl" >"$work/$sample.admesh" 2>&1 || bad "admesh could not read $sample.stl"
  report="$work/$sample.admesh"
  facets="$(sed -n 's/^Number of facets *: *\([0-9]*\).*/\1/p' "$report")"
  for item in "Total disconnected facets" "Degenerate facets" "Edges fixed" "Facets removed" "Facets added" \
              "Facets reversed" "Backwards edges" "Normals fixed"; do
    value="$(admesh_value "$report" "$item")"
    [ "$value" = "0" ] || bad "$sample.stl: admesh found '$item' = '$value'"
  done
  parts="$(admesh_value "$report" "Number of parts")"
  volume="$(sed -n 's/.*Volume *: *\([-0-9.]*\).*/\1/p' "$report")"
  awk -v v="$volume" 'BEGIN { exit !(v > 0) }' || bad "$sample.stl: volume '$volume' is not positive"
  say "$sample.stl: admesh reads $facets facets in $parts parts, volume $volume mm^3, no open or reversed edges"

  "$prog" --export "$obj" "$samples/$sample.vt3" --thickness 2 >/dev/null 2>&1 || bad "$sample.obj not exported"
  [ -f "$work/$sample.mtl" ] || bad "$sample.mtl not written beside $sample.obj"
  assimp info "$obj" >"$work/$sample.assimp" 2>&1 || bad "assimp could not import $sample.obj"
  faces="$(sed -n 's/^Faces: *\([0-9]*\).*/\1/p' "$work/$sample.assimp")"
  meshes="$(sed -n 's/^Meshes: *\([0-9]*\).*/\1/p' "$work/$sample.assimp")"
  materials="$(sed -n 's/^Materials: *\([0-9]*\).*/\1/p' "$work/$sample.assimp")"
  [ "$faces" = "$facets" ] || bad "$sample.obj: assimp reads $faces faces, the STL has $facets"
  [ "${materials:-0}" -ge 1 ] || bad "$sample.obj: no materials"
  say "$sample.obj: assimp imports $meshes meshes, $faces faces, $materials materials"
done

# Parameters set on the command line shape the model: a = 0 makes the revolution a
# cylinder of radius 1 (17.9 mm across at the default scale, plus the 2 mm wall).
out="$("$prog" --export "$work/cylinder.stl" "$samples/revolution.vt3" --set a=0 --thickness 2 2>&1)" ||
  bad "--set a=0: $out"
case "$out" in *"19.9 × 19.9"*) ;; *) bad "--set a=0 did not give a cylinder: $out" ;; esac

# Wrong input: a message, a non-zero status, and the old file untouched or no file at all.
old="$work/old.stl"
printf 'old' >"$old"
expect() {  # status what args...
  local status="$1" what="$2"; shift 2
  local err rc
  err="$("$prog" "$@" 2>&1 >/dev/null)"; rc=$?
  [ "$rc" = "$status" ] || bad "$what: status $rc (want $status)"
  [ -n "$err" ] || bad "$what: no message"
  [ "$(cat "$old")" = "old" ] || bad "$what: the old file was changed"
}
expect 1 "unwritable target" --export "$work/missing/model.stl" "$samples/saddle.vt3"
[ -e "$work/missing" ] && bad "unwritable target: something was written"
expect 1 "thicker than the bend" --export "$old" "$samples/revolution.vt3" --thickness 20
expect 1 "thicker than the surface" --export "$old" "$samples/saddle.vt3" --thickness 900
expect 1 "huge coordinates" --export "$old" "$samples/saddle.vt3" --scale 1000000
expect 2 "negative thickness" --export "$old" "$samples/saddle.vt3" --thickness -1
expect 2 "model options for an image" --export "$work/x.png" "$samples/saddle.vt3" --tube 2
[ "$(ls -A "$work" | grep -c '\.tmp$')" = "0" ] || bad "temporary files left behind"
exit $fail
