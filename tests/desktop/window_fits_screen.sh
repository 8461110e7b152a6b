#!/bin/sh
# A window opens whole on a screen smaller than its usual 1280x720: shrunk to
# fit, in its own shape.
# Usage: window_fits_screen.sh DOWNTOWN DATA_DIR (runs its own 1024x768 screen)
set -u
downtown=$1 data=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: display test skipped"
  exit 77
fi
rm -rf "$data" && mkdir -p "$data" || exit 1

# Width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
shot() {
    xvfb-run -a -s '-screen 0 1024x768x24' "$downtown" --data-dir "$data/$1" --test-scene menu \
        --screenshot "$data/$1.png" --after 0.3 >"$data/$1.out" 2>&1 || {
        cat "$data/$1.out"
        echo "FAILED: the window did not open"
        exit 1
    }
}

shot default
size=$(png_size "$data/default.png")
echo "default window on 1024x768: $size"
width=${size%x*} height=${size#*x}
if [ "$width" -gt 1024 ] || [ "$height" -gt 768 ]; then
    echo "FAILED: the window is larger than its screen"
    exit 1
fi
# 16:9 still, within a pixel.
if [ $((width * 9 - height * 16)) -gt 16 ] || [ $((height * 16 - width * 9)) -gt 16 ]; then
    echo "FAILED: the window lost its shape"
    exit 1
fi
