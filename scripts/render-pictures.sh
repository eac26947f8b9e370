#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the button pictures and the application icon from their SVG sources into the PNG and
# ICO files that the build takes as they are. Run it after changing an SVG and commit the
# results; the build itself never runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh pictures

render() {
    local svg=$1 size=$2 png=$3
    rsvg-convert --width "$size" --height "$size" --output "$png" "$svg"
}

pictures=ui/controls/pictures
for svg in "$pictures"/btn_*.svg; do
    for size in 16 24 32; do
        render "$svg" "$size" "${svg%.svg}_$size.png"
    done
done

icons=app/resources
pngs=()
for size in 256 128 64 48 32 16; do
    pngs+=("$icons/elementsuche_$size.png")
    render "$icons/elementsuche.svg" "$size" "${pngs[-1]}"
done
python3 scripts/make-ico.py "$icons/elementsuche.ico" "${pngs[@]}"
