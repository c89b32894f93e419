#!/usr/bin/env bash
# Recordings made by the real program (vortan3d --record), read back by ffprobe and
# ffmpeg's decoders: codec, size, pixel format, frame count and duration; the first
# frame equals --export of the same state; every frame changes while the parameter
# moves; scripts are recorded at their own timing; ten seconds of 800x600 at 25 fps stay
# under 5 MB as MP4. Bad input, a script that never ends, a full disk and an
# interruption end with a message, a non-zero status and no partial file.
# Usage: record_readers.sh PROGRAM SAMPLE_DIR
set -u
prog="$1"
samples="$2"
fixtures="$(dirname "$0")/fixtures"
for reader in ffprobe ffmpeg; do
  command -v "$reader" >/dev/null || { echo "SKIP: $reader is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "$*"; }
bad() { echo "FAIL: $*"; fail=1; }

probe() {  # codec,width,height,pix_fmt,frames
  ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=codec_name,width,height,pix_fmt,nb_read_frames -of csv=p=0 "$1"
}
duration() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
# The colours of one frame (0-based) as a checksum of its RGB bytes.
frame_rgb() { ffmpeg -v error -i "$1" -vf "select=eq(n\\,$2)" -frames:v 1 -f rawvideo -pix_fmt rgb24 - | md5sum; }
record() {  # out sample args...
  local out="$1" sample="$2"; shift 2
  "$prog" --record "$out" "$samples/$sample.vt3" "$@" >"$work/out.txt" 2>"$work/err.txt" ||
    bad "$(basename "$out"): status $? $(cat "$work/err.txt")"
}

# Every format, read back; the parameter moves every frame, so every frame differs.
small=(--size 320x240)
for ext in gif mp4 webm; do
  out="$work/orbit.$ext"
  record "$out" demo-afterimages --animate a=0:3:20 "${small[@]}"
  case "$ext" in gif) want="gif,320,240,bgra,20" ;; mp4) want="h264,320,240,yuv420p,20" ;;
    webm) want="vp9,320,240,yuv420p,20" ;; esac
  got="$(probe "$out")"
  [ "$got" = "$want" ] || bad "orbit.$ext: ffprobe reads '$got', want '$want'"
  got="$(duration "$out")"
  awk -v d="$got" 'BEGIN { exit !(d > 0.79 && d < 0.81) }' || bad "orbit.$ext: lasts $got s, want 0.8"
  say "orbit.$ext: $(probe "$out"), $(duration "$out") s"
done
distinct="$(ffmpeg -v error -i "$work/orbit.gif" -f framemd5 - | grep -v '^#' | awk -F, '{ print $6 }' | sort -u | wc -l)"
[ "$distinct" = "20" ] || bad "orbit.gif: $distinct different frames of 20"

# The first frame is the export of the same state: exactly in the GIF (the picture has
# few colours), closely in the video.
state=(--set b=2 --view 30,20,25,30 "${small[@]}")
"$prog" --export "$work/first.png" "$samples/demo-afterimages.vt3" --set a=0.5 "${state[@]}" 2>/dev/null ||
  bad "export failed"
for ext in gif mp4; do
  record "$work/first.$ext" demo-afterimages --animate a=0.5:2:3 "${state[@]}"
done
[ "$(frame_rgb "$work/first.gif" 0)" = "$(frame_rgb "$work/first.png" 0)" ] ||
  bad "the GIF's first frame differs from the export"
psnr="$(ffmpeg -i "$work/first.mp4" -i "$work/first.png" -lavfi "[0:v]select=eq(n\\,0)[a];[a][1:v]psnr" -f null - 2>&1 |
  sed -n 's/.*average:\([0-9.]*\).*/\1/p')"
awk -v p="$psnr" 'BEGIN { exit !(p > 35) }' || bad "the MP4's first frame is not the export (PSNR '$psnr' dB)"
say "first frame: the GIF equals the export, the MP4 is within $psnr dB"

# Scripts at their own timing: 73 steps of 40 ms after the first picture; 12 waits of 150 ms.
"$prog" --record "$work/orbit-script.mp4" "$samples/demo-afterimages.vt3" --script 一周する "${small[@]}" \
  >/dev/null 2>"$work/err.txt" || bad "script recording failed: $(cat "$work/err.txt")"
got="$(probe "$work/orbit-script.mp4")"
[ "$got" = "h264,320,240,yuv420p,74" ] || bad "orbit-script.mp4: ffprobe reads '$got'"
"$prog" --record "$work/build.gif" "$samples/demo-build.vt3" --script らせんを作る "${small[@]}" \
  >/dev/null 2>&1 || bad "demo-build script recording failed"
got="$(duration "$work/build.gif")"
awk -v d="$got" 'BEGIN { exit !(d > 1.83 && d < 1.85) }' || bad "build.gif lasts $got s, want 1.84"
say "scripts: $(probe "$work/orbit-script.mp4") frames; build.gif lasts $got s"

# Ten seconds of a surface that changes in every frame, at 800x600 and 25 fps.
record "$work/ten.mp4" revolution --animate a=0:1:250
size="$(stat -c %s "$work/ten.mp4")"
[ "$(probe "$work/ten.mp4")" = "h264,800,600,yuv420p,250" ] || bad "ten.mp4: $(probe "$work/ten.mp4")"
[ "$size" -lt 5000000 ] || bad "ten.mp4 takes $size bytes, over 5 MB"
say "ten.mp4: 10 s of 800x600 at 25 fps in $size bytes"

# Scripts that never end stop at a limit the message names; the file holds what was recorded.
endless="$fixtures/endless-scripts.vt3"
for script in waiting busy; do
  err="$("$prog" --record "$work/$script.gif" "$endless" --script "$script" --fps 1 --size 64x48 2>&1 >/dev/null)"
  rc=$?
  [ "$rc" = "3" ] || bad "endless script '$script': status $rc"
  case "$err" in *記録を止めました*) ;; *) bad "endless script '$script': no message: $err" ;; esac
  [ -n "$(probe "$work/$script.gif")" ] || bad "endless script '$script': the recording cannot be read"
done
[ "$(duration "$work/waiting.gif")" = "15000.000000" ] || bad "waiting.gif lasts $(duration "$work/waiting.gif") s"

# Wrong input: a message, the status, and the old file untouched or no file at all.
old="$work/old.gif"
printf 'old' >"$old"
expect() {  # status what args...
  local status="$1" what="$2"; shift 2
  local err rc
  err="$("$prog" "$@" 2>&1 >/dev/null)"; rc=$?
  [ "$rc" = "$status" ] || bad "$what: status $rc (want $status)"
  [ -n "$err" ] || bad "$what: no message"
  [ "$(cat "$old")" = "old" ] || bad "$what: the old file was changed"
}
sample="$samples/demo-afterimages.vt3"
expect 2 "range without frames" --record "$old" "$sample" --animate a=0:1
expect 2 "zero frames" --record "$old" "$sample" --animate a=0:1:0
expect 2 "too many frames" --record "$old" "$sample" --animate a=0:1:15001
expect 2 "not a parameter" --record "$old" "$sample" --animate z=0:1:10
expect 2 "not a number" --record "$old" "$sample" --animate a=0:one:10
expect 2 "unknown extension" --record "$work/clip.avi" "$sample" --animate a=0:1:10
expect 2 "no frame rate" --record "$old" "$sample" --animate a=0:1:10 --fps 0
expect 2 "GIF faster than 50" --record "$old" "$sample" --animate a=0:1:10 --fps 60
expect 2 "tiny picture" --record "$old" "$sample" --animate a=0:1:10 --size 8x8
expect 2 "nothing to record" --record "$old" "$sample"
expect 2 "two things to record" --record "$old" "$sample" --animate a=0:1:10 --script 一周する
expect 1 "missing project" --record "$old" "$work/missing.vt3" --animate a=0:1:10
expect 1 "unknown script" --record "$old" "$sample" --script nothing
expect 1 "missing folder" --record "$work/missing/clip.mp4" "$sample" --animate a=0:1:10
mkdir "$work/folder.mp4"
expect 1 "a folder" --record "$work/folder.mp4" "$sample" --animate a=0:1:10
[ -e "$work/missing" ] && bad "missing folder: something was made"
[ -e "$work/clip.avi" ] && bad "unknown extension: a file was made"

# A full disk (a file-size limit stands in for it) and an interruption leave nothing behind.
for ext in gif mp4; do
  cp "$old" "$work/full.$ext"
  err="$( (ulimit -f 16; "$prog" --record "$work/full.$ext" "$samples/revolution.vt3" --animate a=0:1:60) 2>&1 >/dev/null)"
  rc=$?
  [ "$rc" = "1" ] || bad "full disk ($ext): status $rc"
  case "$err" in *書き込めませんでした*) ;; *) bad "full disk ($ext): no message: $err" ;; esac
  [ "$(cat "$work/full.$ext")" = "old" ] || bad "full disk ($ext): the old file was changed"
done
"$prog" --record "$work/long.mp4" "$samples/revolution.vt3" --animate a=0:1:15000 --size 320x240 \
  >/dev/null 2>"$work/long.err" &
pid=$!
for _ in $(seq 600); do
  ls -A "$work" | grep -q '^\.long\.mp4\..*\.tmp$' && break
  sleep 0.1
done
kill -INT "$pid"
wait "$pid"
rc=$?
[ "$rc" = "130" ] || bad "interrupted: status $rc"
grep -q 中止 "$work/long.err" || bad "interrupted: no message: $(cat "$work/long.err")"
[ -e "$work/long.mp4" ] && bad "interrupted: a file was written"
leftovers="$(ls -A "$work" | grep -c '\.tmp$')"
[ "$leftovers" = "0" ] || bad "temporary files left behind: $(ls -A "$work" | grep '\.tmp$')"
say "bad input, a full disk and an interruption: messages, statuses, no partial files"
exit $fail
