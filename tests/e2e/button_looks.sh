#!/usr/bin/env bash
# The program's own buttons as the screen shows them: the Add page's
# "Ajouter" at rest, under the pointer (its gold face, the raised bevel),
# pressed (the bevel sunk) and back at rest once the pointer leaves with
# the button held, which clicks nothing. Read pixel by pixel, on either
# system.
source "$(dirname "$0")/session.sh"
command -v import >/dev/null || e2e_fail "ImageMagick's import is missing (tools/install-deps.sh test)"
e2e_start wm
e2e_program

# "Ajouter" is 86 x 22 at 310,247 of the page's panel.
button_x=$((6 + 310))
button_y=$((6 + 247))
# The colour of one pixel of the button, as #RRGGBB.
pixel() { # x y, in the button
    import -window "$WINDOW" -crop "1x1+$((CLIENT_X + button_x + $1))+$((MENU + button_y + $2))" \
        +repage -depth 8 txt:- 2>/dev/null | sed -n 's/.* \(#[0-9A-F]\{6\}\).*/\1/p'
}
# True when the left edge, the face and the right edge show these colours.
looks() { # left face right
    [ "$(pixel 0 11)" = "$1" ] && [ "$(pixel 2 11)" = "$2" ] && [ "$(pixel 85 11)" = "$3" ]
}
expect() { # what, left face right
    local what=$1
    shift
    e2e_until looks "$@" ||
        e2e_fail "$what: left $(pixel 0 11), face $(pixel 2 11), right $(pixel 85 11); expected $*"
}
outline='#998F82' gold='#D8BE0A' light='#F8F4ED' dark='#4F4F4F'

e2e_click 127 329 # the "Ajouter" tab
face=$(pixel 2 11)
expect "at rest" "$outline" "$face" "$outline"
e2e_at $((button_x + 43)) $((button_y + 11))
expect "under the pointer" "$light" "$gold" "$dark"
xdotool mousedown 1
expect "pressed" "$dark" "$gold" "$light"
e2e_at $((button_x + 43)) $((button_y + 80))
xdotool mouseup 1
expect "left while held" "$outline" "$face" "$outline"
echo "at rest, under the pointer, pressed and left: every look in its colours"
