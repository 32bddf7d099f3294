#!/usr/bin/env bash
# A book another program wrote since the window read it is merged with the
# window's changes, not replaced: the window's delete and the other
# program's link both stay, and what the other program wrote is the backup.
# A file that cannot be read whole still asks first (its default, Non,
# writes nothing and keeps the window).
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Un https://un.example/ premier Deux https://deux.example/ second
e2e_program

e2e_click "$e2e_name_x" "$(e2e_name_y 0)"
xdotool key Delete
# Another program adds a link to the file meanwhile.
printf 'Trois\r\nhttps://trois.example/\r\nd\xe9pos\xe9 par un autre\r\n' >>"$E2E_DATA"
theirs=$(od -An -c "$E2E_DATA")

e2e_close
e2e_answer Sauvegarde Return     # "Votre Liste de Viriv à changer": Oui
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Deux\r\nhttps://deux.example/\r\nsecond\r\nTrois\r\nhttps://trois.example/\r\nd\351pos\351 par un autre\r\n'
e2e_file_holds "$E2E_DATA.bak" "$theirs" || e2e_fail "their file is not the backup"

# Theirs cut by a NUL: not a book to merge with.
e2e_program
e2e_click "$e2e_name_x" "$(e2e_name_y 0)"
xdotool key Delete
printf 'X\r\nhttp://x\000y\r\n' >>"$E2E_DATA"
theirs=$(od -An -c "$E2E_DATA")
e2e_close
e2e_answer Sauvegarde Return     # "Votre Liste de Viriv à changer": Oui
e2e_answer Sauvegarde Return     # changed on disk: Non, the default
e2e_answer Sauvegarde Return     # quit without saving? Non, the default
e2e_viewable "$WINDOW" || e2e_fail "the window closed"
e2e_file_holds "$E2E_DATA" "$theirs" || e2e_fail "their file was replaced"
echo "their link and the window's change were merged; a file cut short still asks"
