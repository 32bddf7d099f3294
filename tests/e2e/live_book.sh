#!/usr/bin/env bash
# A live book: the window follows its data file. With a link not yet saved,
# two `dodev-kyo add` from a terminal and another program replacing the file
# by a rename show up within a second, and a save keeps every link of all
# three; with nothing unsaved the list simply updates, the selection staying
# on its name.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Alpha http://alpha.example a Bravo http://bravo.example b
e2e_program

# Another program writes the whole file anew and renames it over the book.
replace_by_rename() { # lines to append, printf format
    cp "$E2E_DATA" "$E2E_DATA.new"
    printf "$1" >>"$E2E_DATA.new"
    mv "$E2E_DATA.new" "$E2E_DATA"
}

# An unsaved link from the Add page.
e2e_click 127 329
e2e_click_panel 200 67
xdotool type --delay 20 "Fenetre"
xdotool key Tab
xdotool type --delay 20 "http://fenetre.example"
xdotool key Return
e2e_answer ok Return
e2e_click 45 329 # back to the names

e2e_cli add Cli1 http://cli1.example un >"$HOME/cli.log" 2>&1 || e2e_fail "add Cli1"
e2e_cli add Cli2 http://cli2.example deux >>"$HOME/cli.log" 2>&1 || e2e_fail "add Cli2"
replace_by_rename 'Autre\r\nhttp://autre.example\r\nrenomm\351\r\n'
sleep 1 # the window has followed by now
# Row 2 is Cli1 once the file is merged in (Fenetre, unmerged, would be there).
e2e_click "$e2e_name_x" "$(e2e_name_y 2)"
xdotool key Delete ctrl+s
e2e_file_is "$E2E_DATA" 'Alpha\r\nhttp://alpha.example\r\na\r\nBravo\r\nhttp://bravo.example\r\nb\r\nCli2\r\nhttp://cli2.example\r\ndeux\r\nAutre\r\nhttp://autre.example\r\nrenomm\351\r\nFenetre\r\nhttp://fenetre.example\r\n\r\n'

# Nothing unsaved now: Bravo selected, another program puts a link first.
e2e_click "$e2e_name_x" "$(e2e_name_y 1)"
{ printf 'D\351but\r\nhttp://debut.example\r\n\r\n'; cat "$E2E_DATA"; } >"$E2E_DATA.new"
mv "$E2E_DATA.new" "$E2E_DATA"
sleep 1
xdotool key Delete ctrl+s # the selection stayed on Bravo, now second
e2e_file_is "$E2E_DATA" 'D\351but\r\nhttp://debut.example\r\n\r\nAlpha\r\nhttp://alpha.example\r\na\r\nCli2\r\nhttp://cli2.example\r\ndeux\r\nAutre\r\nhttp://autre.example\r\nrenomm\351\r\nFenetre\r\nhttp://fenetre.example\r\n\r\n'

e2e_close
e2e_exits 0
echo "the window followed its file, merged the other writers' links and kept its own"
