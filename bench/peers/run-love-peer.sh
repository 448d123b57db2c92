#!/bin/sh
# Times one off-screen frame of 300 sprites and 200 UI elements in the engine (bench_engine_render,
# release build) and in LÖVE 11 drawing the same scene (love-scene/), in turns, and prints the
# ratio engine / LÖVE (1 or less: the engine is no slower), of the wall time of a frame and of
# the processor time all threads spend on it (steadier on a busy machine). Installs LÖVE from
# Debian when it is missing. Both draw on the same OpenGL (on a machine with no display or GPU:
# Mesa's software one through SDL's off-screen video driver).
#   bench/peers/run-love-peer.sh [ROUNDS]      (default 5)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rounds=${1:-5}
bench="$root/build/release/bench/bench_engine_render"

if ! command -v love >/dev/null 2>&1; then
    echo "Installing LÖVE (Debian package love)..."
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    $as_root apt-get install -y love >/dev/null || { $as_root apt-get update >/dev/null && $as_root apt-get install -y love >/dev/null; }
fi
if [ ! -x "$bench" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target bench_engine_render -j 8 >/dev/null)
fi

# No display: both take SDL's off-screen video driver.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    SDL_VIDEODRIVER=offscreen
    export SDL_VIDEODRIVER
fi

# "<wall ms> <cpu ms>" of one frame.
engine_ms() {
    "$bench" --benchmark_filter='^BM_SpritesAndCanvas$' --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } }
                 /_median/ { print $col["real_time"], $col["cpu_all_threads_ms"] }'
}
love_ms() {
    love "$here/love-scene" 2>/dev/null |
        sed -n 's/^love_frame_ms median=\([0-9.]*\).*cpu_all_threads_ms=\([0-9.]*\).*/\1 \2/p'
}

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

walls=""
cpus=""
i=1
while [ "$i" -le "$rounds" ]; do
    set -- $(engine_ms) $(love_ms)
    if [ $# -ne 4 ]; then
        echo "round $i: no figure ($*)" >&2
        exit 1
    fi
    w=$(awk -v e="$1" -v l="$3" 'BEGIN { printf "%.3f", e / l }')
    c=$(awk -v e="$2" -v l="$4" 'BEGIN { printf "%.3f", e / l }')
    echo "round $i: engine ${1} ms (cpu ${2} ms), love ${3} ms (cpu ${4} ms), ratio ${w} (cpu ${c})"
    walls="$walls $w"
    cpus="$cpus $c"
    i=$((i + 1))
done
echo "engine_vs_love_ratio=$(echo "$walls" | median) (frame time, engine / LÖVE, median of ${rounds} rounds; 1 or less meets)"
echo "engine_vs_love_cpu_ratio=$(echo "$cpus" | median) (processor time of all threads per frame)"
