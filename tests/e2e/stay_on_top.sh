#!/usr/bin/env bash
# With the stay-on-top option stored, the window comes up above the others,
# active, at the same place as without the option, and typing goes to it.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_program
place=$(xdotool getwindowgeometry "$WINDOW" | grep Position)
e2e_close
e2e_exits 0

printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\r\n"OnTop"="1"\r\n' \
    >"$XDG_CONFIG_HOME/Zorlaque/Dodev_Kyo.reg"
e2e_program
e2e_until e2e_active_is "$WINDOW" || e2e_fail "the window is not active"
xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "not above the others"
[ "$(xdotool getwindowgeometry "$WINDOW" | grep Position)" = "$place" ] ||
    e2e_fail "moved: $(xdotool getwindowgeometry "$WINDOW" | grep Position), was $place"

xdotool type --delay 30 "zor"
xdotool key Tab Delete
e2e_close
e2e_answer Sauvegarde Return
e2e_exits 0
e2e_file_is "$HOME/dodev.dat" ''
echo "above the others, active, in its place, and typing reached it"
