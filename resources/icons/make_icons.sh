#!/bin/sh
# Draws the built-in pictures of Kelvad with ImageMagick: the four 32x32 dialog icons and the
# 64x64 application icon. The PNGs are kept in the repository; run this only to redraw them.
set -e
cd "$(dirname "$0")"
font=DejaVu-Sans-Bold

# Each icon is drawn at 4x and scaled down, which gives smooth edges.
disc() {  # name colour glyph
    convert -size 128x128 xc:none \
        -fill "$2" -stroke '#ffffff' -strokewidth 6 -draw 'circle 64,64 64,6' \
        -fill white -stroke none -font "$font" -pointsize 92 -gravity center -annotate +0+4 "$3" \
        -resize 32x32 PNG32:"$1.png"
}
disc information '#2b6fd6' 'i'
disc confirmation '#2b6fd6' '?'

convert -size 128x128 xc:none \
    -fill '#d62b2b' -stroke '#ffffff' -strokewidth 6 -draw 'circle 64,64 64,6' \
    -stroke white -strokewidth 16 -draw 'stroke-linecap round line 42,42 86,86' -draw 'stroke-linecap round line 86,42 42,86' \
    -resize 32x32 PNG32:error.png

convert -size 128x128 xc:none \
    -fill '#f5c211' -stroke '#6b5200' -strokewidth 6 \
    -draw 'stroke-linejoin round polygon 64,8 122,116 6,116' \
    -fill '#202020' -stroke none -font "$font" -pointsize 80 -gravity center -annotate +0+14 '!' \
    -resize 32x32 PNG32:warning.png

# Application icon: a sphere with a spherical triangle drawn on it (three great-circle arcs,
# each a quadratic curve traced with small discs, which ImageMagick 6 fills reliably).
arc() {  # x0 y0 cx cy x1 y1
    awk -v x0="$1" -v y0="$2" -v cx="$3" -v cy="$4" -v x1="$5" -v y1="$6" 'BEGIN {
        printf "fill #ffd23f stroke none";
        for (i = 0; i <= 60; i++) {
            t = i / 60; u = 1 - t;
            x = u*u*x0 + 2*u*t*cx + t*t*x1; y = u*u*y0 + 2*u*t*cy + t*t*y1;
            printf " circle %.1f,%.1f %.1f,%.1f", x, y, x + 5, y;
        }
    }'
}
vertex() { echo "fill #e0342b stroke #7a0f0a stroke-width 3 circle $1,$2 $1,$(($2 - 13))"; }
# The gradient fill sticks to later drawing in ImageMagick 6, so the sphere is a separate image.
sphere=$(mktemp --suffix=.png)
convert -size 256x256 radial-gradient:'#9fd0ff'-'#1a4f9c' \
    \( -size 256x256 xc:black -fill white -draw 'circle 128,128 128,10' \) \
    -alpha off -compose CopyOpacity -composite PNG32:"$sphere"
convert "$sphere" \
    -draw 'fill none stroke #0d2c5a stroke-width 4 circle 128,128 128,10' \
    -draw 'fill none stroke #ffffff stroke-width 2 ellipse 128,128 118,40 0,360' \
    -draw "$(arc 70 160 132 198 190 150)" \
    -draw "$(arc 190 150 178 86 128 50)" \
    -draw "$(arc 128 50 78 92 70 160)" \
    -draw "$(vertex 70 160)" -draw "$(vertex 190 150)" -draw "$(vertex 128 50)" \
    -resize 64x64 PNG32:kelvad.png
rm -f "$sphere"
