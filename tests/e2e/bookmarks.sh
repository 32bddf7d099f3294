#!/usr/bin/env bash
# Bookmarks through the real window: "Importer des favoris…" with a
# three-link file adds them at the end and reports it; "Exporter les liens…"
# writes a bookmark file that reads back as one.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_book Un https://un.example/ premier
cat >"$HOME/favoris.html" <<'HTML'
<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><A HREF="https://deux.example/" ADD_DATE="1700000001">Deux</A>
    <DD>Le deuxième
    <DT><H3>Dossier</H3>
    <DL><p>
        <DT><A HREF="https://trois.example/">Trois</A>
        <DT><A HREF="https://quatre.example/">Quatre &amp; fin</A>
    </DL><p>
</DL><p>
HTML
e2e_program

# The "Sauver" menu, its third item (after the save command and a separator).
open_sauver_item() {
    local before
    before=$(program_windows)
    # The keyboard back on the window after a box (under Wine the window
    # manager takes the X focus when a box goes, though Windows gave the
    # window back its activation).
    e2e_until e2e_active "$WINDOW" || e2e_fail "the window did not take the focus"
    e2e_at 40 -9 click 1 # in the menu bar
    e2e_until more_windows_than "$before" || e2e_fail "the menu did not open"
    local i
    for ((i = 0; i < $1; i++)); do
        xdotool key Down
    done
    xdotool key Return
}
# The program's windows on screen; its menu is one more while it is open.
program_windows() { xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(program_windows)" -gt "$1" ]; }

choose_file() { # dialog title, path
    local dialog
    dialog=$(e2e_window "^$1\$") || e2e_fail "no file dialog \"$1\""
    e2e_until e2e_active "$dialog" || e2e_fail "the file dialog did not take the focus"
    xdotool type --delay 10 "$2"
    xdotool key Return
    e2e_until e2e_gone "$dialog" || e2e_fail "the file dialog stayed open"
}

open_sauver_item 2
choose_file "Importer des favoris" "$(e2e_program_path "$HOME/favoris.html")"
e2e_answer "Importer des favoris" Return

open_sauver_item 3
choose_file "Exporter les liens" "$(e2e_program_path "$HOME/export.html")"
e2e_answer "Exporter les liens" Return

e2e_close
e2e_answer Sauvegarde Return
e2e_exits 0
e2e_file_is "$E2E_DATA" 'Un\r\nhttps://un.example/\r\npremier\r\nDeux\r\nhttps://deux.example/\r\nLe deuxi\350me\r\nTrois\r\nhttps://trois.example/\r\n\r\nQuatre & fin\r\nhttps://quatre.example/\r\n\r\n'

# The export, read as text: a bookmark file an HTML parser reads whole.
export=$HOME/export.html
head -n 1 "$export" | grep -q '^<!DOCTYPE NETSCAPE-Bookmark-file-1>' || e2e_fail "no bookmark DOCTYPE"
grep -qi 'charset=UTF-8' "$export" || e2e_fail "no charset line"
[ "$(grep -c '<DT><A HREF=' "$export")" -eq 4 ] || e2e_fail "not four links"
grep -q '<DD>Le deuxième' "$export" || e2e_fail "the description is not there in UTF-8"
python3 - "$export" <<'PY' || e2e_fail "the export does not parse as HTML"
import sys
from html.parser import HTMLParser
class Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.hrefs = []
    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self.hrefs.append(dict(attrs)["href"])
parser = Links()
parser.feed(open(sys.argv[1], encoding="utf-8").read())
assert parser.hrefs == ["https://un.example/", "https://deux.example/", "https://trois.example/", "https://quatre.example/"], parser.hrefs
PY
echo "three links imported from the menu, four exported as a bookmark file"
