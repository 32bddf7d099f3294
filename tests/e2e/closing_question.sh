#!/usr/bin/env bash
# Escape on the closing question is "not now": the window stays open and the
# change stays pending; closing again and saying Oui writes it.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Un http://un.example premier Deux http://deux.example second
e2e_program
before=$(od -An -c "$E2E_DATA")

e2e_click "$e2e_name_x" "$(e2e_name_y 0)"
xdotool key Delete
e2e_close
e2e_answer Sauvegarde Escape
e2e_viewable "$WINDOW" || e2e_fail "the window closed"
kill -0 "$PROGRAM_PID" || e2e_fail "the program ended"
e2e_file_holds "$E2E_DATA" "$before" || e2e_fail "the file was written"

e2e_close
e2e_answer Sauvegarde Return
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Deux\r\nhttp://deux.example\r\nsecond\r\n'
echo "Escape kept the window and the change; Oui then saved it"
