#!/usr/bin/env bash
# Starts Zarn many times under Xvfb with openbox, each time on a new program folder, and counts the
# starts whose main window is mapped within the time limit.
#   scripts/start-loop.sh [runs] [display] [seconds]      (defaults: 50 :11 5)
# ZARN_BIN picks the program (default build/bin/zarn); START_INI names a Zarn.ini that each new
# program folder starts with (default: none, a first start); KEEP_FOLDER=1 keeps the program
# folder of a failed start for a look. With ZARN_DIALOGS=stderr the first start's messages are
# answered at once, as in the tests, so each start runs through without a pause. Needs Xvfb, openbox, xdotool and xwininfo.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
display=${2:-:11}
limit=${3:-5}
zarn=${ZARN_BIN:-build/bin/zarn}
[ -x "$zarn" ] || { echo "No program at $zarn; build first." >&2; exit 2; }
for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing." >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
zarn_pid=
cleanup() {
  [ -n "$zarn_pid" ] && kill -9 "$zarn_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# openbox owns the screen once it has set up its supporting window.
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# The main window: "Zarn", or "Zarn - [child]" once a child is maximised in it.
title='^Zarn( - \[.*\])?$'
mapped=0
for run in $(seq "$runs"); do
  home="$work/home$run"
  mkdir -p "$home"
  [ -n "${START_INI:-}" ] && cp "$START_INI" "$home/Zarn.ini"
  ZARN_HOME="$home" "$zarn" >"$work/zarn$run.log" 2>&1 &
  zarn_pid=$!
  seen=no
  deadline=$((SECONDS + limit))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --pid "$zarn_pid" --name "$title" 2>/dev/null); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        seen=yes
        break 2
      fi
    done
    sleep 0.1
  done
  if [ $seen = yes ]; then
    mapped=$((mapped + 1))
  else
    # Late, or never: look again for a while, and say what the main window's state is.
    state=none
    late=
    look_until=$((SECONDS + limit * 3))
    while [ $SECONDS -lt $look_until ]; do
      for id in $(xdotool search --pid "$zarn_pid" --name "$title" 2>/dev/null); do
        state=$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')
        [ "$state" = IsViewable ] && late=yes && break 2
      done
      sleep 0.1
    done
    if [ -n "$late" ]; then
      echo "run $run: no mapped main window within ${limit}s; mapped later"
    else
      echo "run $run: no mapped main window within ${limit}s; still $state after $((limit * 4))s"
    fi
    if [ "${KEEP_FOLDER:-0}" = 1 ]; then
      cp -r "$home" "/tmp/zarn-unmapped-$run"
      cp "$work/zarn$run.log" "/tmp/zarn-unmapped-$run/stderr.log"
    fi
  fi
  kill -9 "$zarn_pid" 2>/dev/null
  wait "$zarn_pid" 2>/dev/null
  zarn_pid=
done
echo "mapped within ${limit}s: $mapped of $runs"
[ "$mapped" -eq "$runs" ]
