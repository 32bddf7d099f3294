#!/usr/bin/env bash
# A book of a million links opened by the program as a person would: start
# to the names painted, a keystroke finding the last name, and the memory
# the program holds then; also when it stops working after its start (the
# search's index built), and with FIRST_SHOT=file.png the screen as the names
# first show. PROGRAM is the Linux program or Dodev_Kyo.exe (run
# under Wine in the desktop prefix named by E2E_WINEPREFIX, E2E_WINE64 and
# E2E_WINESERVER, as tests/e2e/session.sh does). Prints one Markdown row.
#   bench/windows/million_links.sh PROGRAM [links]   (default 1000000; with
#   1 link, the start of an empty book, and no keystroke)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_PROGRAM=$(realpath "$1") E2E_X_CLOSE=${E2E_X_CLOSE:-/bin/true}
links=${2:-1000000}
source "$here/../../tests/e2e/session.sh"
e2e_start wm

# Names sharing a long beginning, as real books have.
awk -v n="$links" 'BEGIN { for (i = 1; i <= n; i++)
    printf "Nom du lien numero %07d\r\nhttp://lien%07d.example/\r\ndescription %d\r\n", i, i, i }' >"$E2E_DATA"

now_ms() { date +%s%3N; }
# The brightest pixel of a part of the main window (0 to 1).
brightest() { # width height x y (client coordinates)
    import -window "$WINDOW" -crop "$1x$2+$((CLIENT_X + $3))+$((MENU + $4))" +repage \
        -format '%[fx:maxima]' info: 2>/dev/null || echo 0
}
names_painted() {
    local light
    light=$(brightest 120 12 8 8)
    awk "BEGIN { exit !($light > 0.6) }"
}
url_label() { import -window "$WINDOW" -crop "300x14+$((CLIENT_X + 6))+$((MENU + 233))" +repage rgb:- 2>/dev/null | md5sum; }

# The program's CPU time so far, in clock ticks (Wine: the Windows
# program's own process).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat" 2>/dev/null || echo 0; }
# When the program last worked before 200 ms of rest: the end of its start,
# the search's index included.
busy_until() {
    local last ticks quiet=0 ended
    last=$(cpu_ticks)
    ended=$(now_ms)
    while [ "$quiet" -lt 10 ]; do
        sleep 0.02
        ticks=$(cpu_ticks)
        if [ "$ticks" != "$last" ]; then
            last=$ticks quiet=0 ended=$(now_ms)
        else
            quiet=$((quiet + 1))
        fi
    done
    echo $((ended - start))
}

start=$(now_ms)
e2e_program
e2e_until names_painted || e2e_fail "no names painted"
painted=$(($(now_ms) - start))
# The names as they first show, while the program may still be indexing.
[ -z "${FIRST_SHOT:-}" ] || import -window "$WINDOW" "$FIRST_SHOT"
busy=$(busy_until)

found="-"
if [ "$links" -ge 2 ]; then
e2e_click 300 297 # the search field
xdotool type --delay 40 "Nom du lien numero "
sleep 2 # whatever the prefix found is shown
before=$(url_label)
typed=$(now_ms)
xdotool type "1" # the only name that goes on with 1: the last one
changed() { [ "$(url_label)" != "$before" ]; }
e2e_until changed || e2e_fail "the keystroke found nothing"
found="$(($(now_ms) - typed)) ms"
fi
rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$PROGRAM_PID/status")
import -window "$WINDOW" "$E2E_HOME/last.png"
[ -z "${SHOT:-}" ] || cp "$E2E_HOME/last.png" "$SHOT"
echo "| $(basename "$E2E_PROGRAM") | $links | $painted ms | $busy ms | $found | $rss MB |"
