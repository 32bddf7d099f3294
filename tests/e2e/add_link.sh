#!/usr/bin/env bash
# A new user's first minutes, keyboard first: typing the beginning of a name
# right after start selects it, Tab and Delete remove it, the Add page's
# three fields and Enter add a link (an https address stays as typed), and
# the closing question's default button saves.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Alpha http://alpha.example premier Beta http://beta.example second Gamma http://gamma.example ""
e2e_program

xdotool type --delay 30 "be"    # no click: the search field has the focus
xdotool key Tab Delete           # into the list, on Beta

e2e_click 127 329                # the "Ajouter" tab
e2e_click_panel 200 67           # Nom
xdotool type --delay 20 "Exemple e2e"
xdotool key Tab
xdotool type --delay 20 "https://exemple.example"
xdotool key Tab
xdotool type --delay 20 "Un exemple"
xdotool key Return
e2e_answer ok Return

e2e_close
e2e_answer Sauvegarde Return     # Oui is the default
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Alpha\r\nhttp://alpha.example\r\npremier\r\nGamma\r\nhttp://gamma.example\r\n\r\nExemple e2e\r\nhttps://exemple.example\r\nUn exemple\r\n'
echo "typed, deleted, added and saved from the keyboard"
