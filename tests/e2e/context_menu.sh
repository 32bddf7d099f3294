#!/usr/bin/env bash
# The context menu acts on the name it opens on: Alpha selected, a right-click
# on Charlie, then the menu's delete: Charlie is gone, and only it.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Alpha http://alpha.example a Bravo http://bravo.example b Charlie http://charlie.example c
e2e_program

e2e_click "$e2e_name_x" "$(e2e_name_y 0)"   # Alpha
e2e_click "$e2e_name_x" "$(e2e_name_y 2)" 3 # right-click on Charlie
menu_open() { [ "$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | wc -l)" -gt 1 ]; }
e2e_until menu_open || e2e_fail "the context menu did not open"
xdotool key Down Return                     # "Effaçer le Lien Selectionné"

e2e_close
e2e_answer Sauvegarde Return                # Oui
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Alpha\r\nhttp://alpha.example\r\na\r\nBravo\r\nhttp://bravo.example\r\nb\r\n'
echo "the right-clicked name was deleted, and only it"
