#!/usr/bin/env bash
# The shown link is the selected one: a press dragged from the first name to
# the third shows the third link, whose URL a click opens. An https link
# added on the Add page opens exactly as typed on a double-click.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Un https://un.example/ premier Deux https://deux.example/ second Trois https://trois.example/ "dernier"
e2e_program

e2e_at "$e2e_name_x" "$(e2e_name_y 0)" mousedown 1
e2e_at "$e2e_name_x" "$(e2e_name_y 1)"
e2e_at "$e2e_name_x" "$(e2e_name_y 2)" mouseup 1
e2e_click 20 242                 # the URL label
e2e_file_is "$HOME/opened" 'https://trois.example/\n'

e2e_click 127 329                # "Ajouter"
e2e_click_panel 200 67
xdotool type --delay 20 "Exemple"
xdotool key Tab
xdotool type --delay 20 "https://exemple.example/page"
xdotool key Return
e2e_answer ok Return
e2e_click 40 329                 # "Navigation"
e2e_at "$e2e_name_x" "$(e2e_name_y 3)" click --repeat 2 --delay 80 1
e2e_file_is "$HOME/opened" 'https://trois.example/\nhttps://exemple.example/page\n'

# With no browser, xdg-open gives up (exit code 3): a box says so. Wine
# hands addresses to its browser bridge, which tells no failure back.
if [ -n "$E2E_WINE" ]; then
    echo "the dragged-to link and the added https link opened as stored"
    exit 0
fi
printf '#!/bin/sh\nexit 3\n' >"$E2E_HOME/bin/xdg-open"
e2e_at "$e2e_name_x" "$(e2e_name_y 0)" click --repeat 2 --delay 80 1
e2e_answer "Ouvrir le lien" Return
echo "the dragged-to link and the added https link opened as stored; no browser said so"
