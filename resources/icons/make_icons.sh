#!/bin/sh
# Draws the built-in pictures of Kelvad with ImageMagick: the four 32x32 dialog icons, the
# 32x32 icons of the three other windows and the 64x64 application icon (the main window's).
# The PNGs are kept in the repository; run this only to redraw them.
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

# Window icons of the three other windows, drawn at 4x (128x128) and scaled to 32x32.
# Ephemeris: the sun over the arc of its daily path.
convert -size 128x128 xc:none \
    -fill '#1a4f9c' -stroke none -draw 'roundrectangle 4,4 124,124 18,18' \
    -fill none -stroke '#9fd0ff' -strokewidth 6 -draw 'arc 14,40 114,140 180,360' \
    -stroke '#ffffff' -strokewidth 4 -draw 'line 10,92 118,92' \
    -fill '#ffd23f' -stroke '#e07b00' -strokewidth 5 -draw 'circle 64,44 64,22' \
    -resize 32x32 PNG32:ephemeris.png
# Sun altitude: the sun above the horizon with the angle of its altitude.
convert -size 128x128 xc:none \
    -fill '#2f7d32' -stroke none -draw 'roundrectangle 4,4 124,124 18,18' \
    -fill '#9fd0ff' -draw 'rectangle 10,10 118,86' \
    -stroke '#ffffff' -strokewidth 5 -draw 'line 16,100 112,100' -draw 'line 16,100 92,36' \
    -fill none -stroke '#ffffff' -strokewidth 4 -draw 'arc -14,70 46,130 -40,0' \
    -fill '#ffd23f' -stroke '#e07b00' -strokewidth 5 -draw 'circle 98,30 98,14' \
    -resize 32x32 PNG32:altitude.png
# Gnomonic projection: a horizontal sundial, its gnomon and the shadow on the hour lines.
convert -size 128x128 xc:none \
    -fill '#8a5a2b' -stroke none -draw 'roundrectangle 4,4 124,124 18,18' \
    -fill '#f3e6c8' -draw 'circle 64,76 64,18' \
    -fill none -stroke '#8a5a2b' -strokewidth 3 \
    -draw 'line 64,76 64,22' -draw 'line 64,76 24,40' -draw 'line 64,76 104,40' -draw 'line 64,76 14,76' -draw 'line 64,76 114,76' \
    -fill '#303030' -stroke none -draw 'polygon 64,76 58,28 70,28' \
    -stroke '#303030' -strokewidth 7 -draw 'line 64,76 100,106' \
    -resize 32x32 PNG32:gnomonic.png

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
