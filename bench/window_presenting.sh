#!/bin/bash
# What the window costs under Xvfb: CPU of the whole process over a 30-move drag and over 30 s idle, threads, RSS.
#
# usage: bench/window_presenting.sh [MERODA] [RUNS] [-- EXTRA ARGS...]
# Starts its own Xvfb (1280x1024, free display number), opens SAMPLE.DRW in a
# fresh home, drags a rubber band with 30 xdotool moves and reads utime+stime
# of every thread from /proc/PID/stat before and after; then rests 30 s
# (MERODA_BENCH_IDLE seconds) and reads them again. Prints one line a run.
# MERODA_BENCH_SIZE=WxH resizes the window first (a size that is no whole
# multiple costs the smooth step).
set -u
meroda=${1:-build/meroda}
runs=${2:-3}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
extra=("$@")
idle=${MERODA_BENCH_IDLE:-30}
meroda=$(readlink -f "$meroda")
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb=0
program=0
cleanup() {
    [ $program -gt 0 ] && kill -9 $program 2>/dev/null
    [ $xvfb -gt 0 ] && kill $xvfb 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# a display number nobody holds; our server must still be running after a moment
for n in $(seq $((300 + $$ % 200)) 7 900); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.03; done
    sleep 0.1
    if kill -0 $xvfb 2>/dev/null && [ -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
    xvfb=0
done
[ $xvfb -gt 0 ] || { echo "no Xvfb could start" >&2; exit 1; }
export DISPLAY=$display
tick=$(getconf CLK_TCK)

# utime + stime of the whole process in clock ticks (fields 14 and 15 of stat)
cpu() { awk '{ print $14 + $15 }' /proc/$1/stat; }
# the same to the nanosecond: run time of each thread now alive (schedstat)
cpu_ns() { cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
threads() { awk '/^Threads:/ { print $2 }' /proc/$1/status; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/$1/status; }
ms() { echo $(( ($2 - $1) * 1000 / tick )); }

printf '%-4s %9s %15s %9s %15s %8s %8s\n' run drag_ms frame_ms_exact idle_ms idle_ms_exact threads rss_mb
for run in $(seq "$runs"); do
    home="$work/home$run"
    mkdir -p "$home"
    "$meroda" --home "$home" "${extra[@]}" "$root/assets/home/SAMPLE.DRW" >"$work/out$run.txt" 2>&1 &
    program=$!
    xdotool search --sync --onlyvisible --name MERODA >/dev/null
    eval "$(xdotool search --onlyvisible --name MERODA getwindowgeometry --shell)"
    if [ -n "${MERODA_BENCH_SIZE:-}" ]; then
        xdotool search --onlyvisible --name MERODA windowsize ${MERODA_BENCH_SIZE/x/ }
        sleep 1
        eval "$(xdotool search --onlyvisible --name MERODA getwindowgeometry --shell)"
    fi
    sleep 2
    # device pixel of the 640 x 480 picture to the screen (the picture fills the window's width)
    at() { echo $((X + (2 * $1 + 1) * WIDTH / 1280)) $((Y + (2 * $2 + 1) * WIDTH * 3 / 4 / 960 + (HEIGHT - WIDTH * 3 / 4) / 2)); }
    # the pointer tool's rubber band from an empty place of the page
    xdotool mousemove $(at 120 380) mousedown 1 sleep 0.5
    before=$(cpu $program) before_ns=$(cpu_ns $program)
    for i in $(seq 30); do xdotool mousemove $(at $((120 + i * 6)) $((380 - i * 4))) sleep 0.03; done
    after=$(cpu $program) after_ns=$(cpu_ns $program)
    xdotool mouseup 1
    sleep 1
    rest=$(cpu $program) rest_ns=$(cpu_ns $program)
    sleep "$idle"
    rested=$(cpu $program) rested_ns=$(cpu_ns $program)
    printf '%-4s %9s %15s %9s %15s %8s %8s\n' $run $(ms $before $after) \
        $(awk "BEGIN { printf \"%.2f\", ($after_ns - $before_ns) / 30e6 }") $(ms $rest $rested) \
        $(awk "BEGIN { printf \"%.2f\", ($rested_ns - $rest_ns) / 1e6 }") $(threads $program) $(rss_mb $program)
    kill -9 $program
    wait $program 2>/dev/null
    program=0
done
