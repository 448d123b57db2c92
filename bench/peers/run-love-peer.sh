#!/bin/sh
# Times one off-screen frame of 300 sprites and 200 UI elements in the engine (bench_engine_render,
# release build) and in LÖVE 11 drawing the same scene (love-scene/), in turns, and prints the
# ratio engine / LÖVE (1 or less: the engine is no slower). Installs LÖVE from Debian when it is
# missing. Both draw on the same OpenGL (on a machine with no display or GPU: Mesa's software
# one through SDL's off-screen video driver).
#   bench/peers/run-love-peer.sh [ROUNDS]      (default 3)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rounds=${1:-3}
bench="$root/build/release/bench/bench_engine_render"

if ! command -v love >/dev/null 2>&1; then
    echo "Installing LÖVE (Debian package love)..."
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y love >/dev/null; else sudo apt-get install -y love >/dev/null; fi
fi
if [ ! -x "$bench" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target bench_engine_render -j 8 >/dev/null)
fi

# No display: both take SDL's off-screen video driver.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    SDL_VIDEODRIVER=offscreen
    export SDL_VIDEODRIVER
fi

engine_ms() {
    "$bench" --benchmark_filter='^BM_SpritesAndCanvas$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median/ { print $3 }'
}
love_ms() {
    love "$here/love-scene" 2>/dev/null | sed -n 's/^love_frame_ms median=\([0-9.]*\).*/\1/p'
}

ratios=""
i=1
while [ "$i" -le "$rounds" ]; do
    e=$(engine_ms)
    l=$(love_ms)
    if [ -z "$e" ] || [ -z "$l" ]; then
        echo "round $i: no figure (engine '${e}', love '${l}')" >&2
        exit 1
    fi
    r=$(awk -v e="$e" -v l="$l" 'BEGIN { printf "%.3f", e / l }')
    echo "round $i: engine ${e} ms, love ${l} ms, ratio ${r}"
    ratios="$ratios $r"
    i=$((i + 1))
done
median=$(echo "$ratios" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "engine_vs_love_ratio=${median} (engine frame / LÖVE frame, median of ${rounds} rounds; 1 or less meets)"
