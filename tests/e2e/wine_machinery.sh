#!/usr/bin/env bash
# What the end-to-end tests need to drive a Windows program under Wine,
# checked on the program: the settings in the registry, naming a data file
# in a folder with an accent, read by the program and written back there;
# the main window found and framed by Wine.
source "$(dirname "$0")/session.sh"
[ -n "$E2E_WINE" ] || e2e_fail "E2E_PROGRAM is not a Windows program"
e2e_start wm

folder='c:\Liens été'
e2e_settings OnTop=0 "sauvegarde=$folder\\dodev.dat"
[ "$(e2e_setting sauvegarde)" = "$folder\\dodev.dat" ] || e2e_fail "the path was not stored"
E2E_DATA=$(e2e_data_file)
[ "$E2E_DATA" = "$WINEPREFIX/drive_c/Liens été/dodev.dat" ] || e2e_fail "data file $E2E_DATA"
mkdir -p "${E2E_DATA%/*}"
e2e_book Un http://un.example premier Deux http://deux.example second

e2e_program
[ "$CLIENT_X" -gt 0 ] && [ "$MENU" -gt "$CLIENT_X" ] || e2e_fail "not framed by Wine: $CLIENT_X, $MENU"
e2e_click "$e2e_name_x" "$(e2e_name_y 0)"
xdotool key Delete
e2e_close
e2e_answer Sauvegarde Return
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Deux\r\nhttp://deux.example\r\nsecond\r\n'
[ "$(e2e_setting OnTop)" = 0 ] || e2e_fail "the settings changed"
echo "settings and a data file in a folder with an accent reached the program under Wine"
