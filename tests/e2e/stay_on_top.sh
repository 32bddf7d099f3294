#!/usr/bin/env bash
# With the stay-on-top option stored, the window comes up above the others,
# active, at the same place as without the option, and typing goes to it.
# Under Wine, which stacks its windows itself without a window manager, no
# window stays above another program's (a bare WS_EX_TOPMOST window goes
# under a notepad opened after it): there "above" is not checked.
source "$(dirname "$0")/session.sh"
e2e_above() { [ -n "$E2E_WINE" ] || xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
e2e_not_above() { [ -n "$E2E_WINE" ] || ! e2e_above "$1"; }
e2e_start wm
e2e_program
place=$(xdotool getwindowgeometry "$WINDOW" | grep Position)
e2e_close
e2e_exits 0

e2e_settings OnTop=1
e2e_program
e2e_until e2e_active_is "$WINDOW" || e2e_fail "the window is not active"
e2e_until e2e_above "$WINDOW" || e2e_fail "not above the others"
[ "$(xdotool getwindowgeometry "$WINDOW" | grep Position)" = "$place" ] ||
    e2e_fail "moved: $(xdotool getwindowgeometry "$WINDOW" | grep Position), was $place"

# Unticking the box at run time makes it an ordinary window, in place.
e2e_click 265 329                # the "Configuration" tab
e2e_click_panel 70 154           # "Viriv Kyo toujours visble"
e2e_until e2e_not_above "$WINDOW" || e2e_fail "still above the others after unticking"
[ "$(e2e_setting OnTop)" = 0 ] || e2e_fail "OnTop not stored as 0"
[ "$(xdotool getwindowgeometry "$WINDOW" | grep Position)" = "$place" ] || e2e_fail "moved when unticked"
e2e_click_panel 70 154
e2e_until e2e_above "$WINDOW" || e2e_fail "not above the others after ticking again"
e2e_click 40 329                 # back to "Navigation"
e2e_click 300 297                # the search field, in its middle

xdotool type --delay 30 "zor"
xdotool key Tab Delete
e2e_close
e2e_answer Sauvegarde Return
e2e_exits 0
e2e_file_is "$E2E_DATA" ''
echo "above the others, active, in its place, and typing reached it"
