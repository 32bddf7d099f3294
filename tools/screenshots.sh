#!/usr/bin/env bash
# Takes the README's screenshots of the real program under a private Xvfb,
# with a small sample book, as a person would see it.
# Usage: tools/screenshots.sh PROGRAM [OUT_DIR]   (default OUT_DIR: docs)
# A Windows PROGRAM (.exe) runs under Wine, in the desktop prefix named by
# E2E_WINEPREFIX, E2E_WINE64 and E2E_WINESERVER (tests/e2e/session.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_PROGRAM=$(realpath "$1")
out=$(realpath "${2:-$here/../docs}")
mkdir -p "$out"
source "$here/../tests/e2e/session.sh"
e2e_start
export LANG=fr_FR.UTF-8 # Qt's own texts as a French user sees them

e2e_book \
    "Debian" "https://www.debian.org/" "Le système d'exploitation universel" \
    "Documentation de Qt" "https://doc.qt.io/" "Les classes et les exemples" \
    "Le Monde" "https://www.lemonde.fr/" "Actualités" \
    "Météo-France" "https://meteofrance.com/" "Prévisions à 15 jours" \
    "Wikipédia" "https://fr.wikipedia.org/" "L'encyclopédie libre" \
    "Zorlaque" "www.zorlaque.example/programmation/" "Site de programmation : exemples, sources et programmes à télécharger."
mkdir -p "$HOME/Documents" "$HOME/Images" "$HOME/Musique" "$HOME/Téléchargements"
# The book is Windows-1252: the sample above is typed in UTF-8.
iconv -f UTF-8 -t WINDOWS-1252 "$E2E_DATA" >"$E2E_DATA.tmp" && mv "$E2E_DATA.tmp" "$E2E_DATA"
e2e_program

shot() { # file: the main window as shown
    import -window "$WINDOW" "$out/$1"
}
# The main window with what pops up over it (menus), from the screen.
shot_with_popups() {
    local X Y WIDTH HEIGHT SCREEN WINDOW_ID
    eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed 's/^WINDOW=/WINDOW_ID=/')"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
}
settle() {
    sleep 0.4 # let the last paint reach the screen
}
tab() { e2e_click "$1" 329; }

e2e_click "$e2e_name_x" "$(e2e_name_y 1)"
settle && shot main-window.png
cp "$out/main-window.png" "$E2E_HOME/navigation.png"

e2e_click "$e2e_name_x" "$(e2e_name_y 3)" 3
settle && shot_with_popups context-menu.png
xdotool key Escape

e2e_click "$e2e_name_x" "$(e2e_name_y 3)"
xdotool key shift+F10 Down Down Return
settle && shot modify-panel.png
e2e_click 360 $((202 + 88)) # "Annuler"

tab 127
e2e_click_panel 200 67
xdotool type --delay 5 "Le Dico des Ados"
xdotool key Tab
xdotool type --delay 5 "https://fr.dicoado.org/"
xdotool key Tab
xdotool type --delay 5 "Le dictionnaire des jeunes, par les jeunes"
settle && shot add-page.png
cp "$out/add-page.png" "$E2E_HOME/ajouter.png"

tab 185
settle && shot about-page.png
cp "$out/about-page.png" "$E2E_HOME/apropos.png"

tab 265
e2e_click_panel 70 208 # tick "Sauver mes liens automatiquement en quittant"
settle && shot configuration-page.png
cp "$out/configuration-page.png" "$E2E_HOME/configuration.png"

e2e_click_panel 385 100 # "..."
settle
dialog=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" | while read -r id; do
    [ "$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')" = "259x274" ] && echo "$id"
done | head -n 1)
[ -n "$dialog" ] || e2e_fail "no folder dialog"
import -window "$dialog" "$out/folder-dialog.png"
xdotool key Escape
e2e_until e2e_gone "$dialog" || e2e_fail "the folder dialog stayed"

# The closing question: save on quitting unticked again, a name deleted.
# Asking the window to close takes the test build's x_close (E2E_X_CLOSE).
if [ -z "${E2E_X_CLOSE:-}" ]; then
    echo "screenshots written to $out (no closing question: E2E_X_CLOSE unset)"
    exit 0
fi
e2e_click_panel 70 208
tab 40
e2e_click "$e2e_name_x" "$(e2e_name_y 0)"
xdotool key Delete
e2e_close
box=$(e2e_window "^Sauvegarde\$") || e2e_fail "no closing question"
settle
import -window "$box" "$out/closing-question.png"

montage "$E2E_HOME/navigation.png" "$E2E_HOME/ajouter.png" "$E2E_HOME/apropos.png" \
    "$E2E_HOME/configuration.png" -tile 2x2 -geometry +0+0 "$out/pages.png"
echo "screenshots written to $out"
