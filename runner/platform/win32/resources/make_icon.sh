#!/usr/bin/env bash
# Re-creates velto_one.ico from the program's mark (four dots on the edges of a square, the right
# one in brand orange) on a near-black tile, at the sizes Windows asks for. Needs ImageMagick; the
# icon is committed, so neither the build nor setup runs this.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
"$convert" -size 256x256 xc:none -fill '#141414' -draw 'roundrectangle 0,0 255,255 56,56' \
    -fill '#F5F3EF' -draw 'circle 128.0,68.1 154.1,68.1' \
    -fill '#F5F3EF' -draw 'circle 68.1,128.0 94.2,128.0' \
    -fill '#F5F3EF' -draw 'circle 128.0,187.9 154.1,187.9' \
    -fill '#FF451A' -draw 'circle 187.9,128.0 214.0,128.0' "$work/mark.png"
"$convert" "$work/mark.png" -define icon:auto-resize=256,64,48,32,16 "$here/velto_one.ico"
