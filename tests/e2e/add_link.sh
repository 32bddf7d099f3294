#!/usr/bin/env bash
# End to end, as a person would: the real program under Xvfb adds a link
# through its window, is closed, answers Yes to the save question, and the
# link's three lines end the data file.
# Usage: add_link.sh PROGRAM X_CLOSE   (run inside xvfb-run)
set -euo pipefail
program=$1
x_close=$2

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config
unset QT_QPA_PLATFORM

"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --name "Stockez vos Viriv avec")
window=${window%%$'\n'*}
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 340)) # the client area is 415 x 340 below the menu bar

# Window coordinates of a point given in the Ajouter panel's coordinates:
# page at 4,4 in the client area, panel border 2.
click_panel() {
    xdotool mousemove --window "$window" $((6 + $1)) $((menu + 6 + $2)) click 1
    sleep 0.3
}

answer_box() { # caption
    local box
    box=$(timeout 20 xdotool search --sync --name "^$1\$")
    box=${box%%$'\n'*}
    xdotool windowfocus --sync "$box" key Return
    sleep 0.3
}

xdotool mousemove --window "$window" 127 $((menu + 329)) click 1 # the "Ajouter" tab
sleep 0.5
click_panel 200 67 # Nom
xdotool type --delay 20 "Exemple e2e"
click_panel 200 101 # Url
xdotool type --delay 20 "exemple.example"
click_panel 353 258 # "Ajouter"
answer_box "ok"

"$x_close" "$window"
answer_box "Sauvegarde" # Yes is the default button

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "exit code $code"; exit 1; }

expected=$(printf 'Exemple e2e\r\nhttp://exemple.example\r\n\r\n' | od -An -c)
actual=$(tail -c 39 "$home/dodev.dat" | od -An -c)
if [ "$expected" != "$actual" ]; then
    echo "the data file does not end with the new link:"
    od -c "$home/dodev.dat"
    exit 1
fi
echo "the link was added and saved"
