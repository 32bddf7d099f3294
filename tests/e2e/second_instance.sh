#!/usr/bin/env bash
# A second start brings the running window to the front and exits 0; the
# running program is the only one to own the book.
source "$(dirname "$0")/session.sh"
e2e_start wm
e2e_program
first=$WINDOW

xmessage -name autre "autre fenetre" &
E2E_PIDS="$E2E_PIDS $!"
other=$(e2e_window "^autre$") || e2e_fail "no other window"
e2e_until e2e_active "$other" || e2e_fail "the other window is not in front"

code=0
e2e_run || code=$?
[ "$code" -eq 0 ] || e2e_fail "the second start ended with $code"
e2e_until e2e_active_is "$first" || e2e_fail "the first window did not come to the front"
[ "$(xdotool search --name '^Stockez vos Viriv avec' | wc -l)" -eq 1 ] || e2e_fail "two main windows"
kill -0 "$PROGRAM_PID" || e2e_fail "the first program ended"
echo "the second start showed the first window and ended"
