# Sourced by the end-to-end tests: a private X server and HOME for one test,
# the real program started in them, and small helpers that wait for states
# (a window, a file's content, a process's end) instead of sleeping.
# Usage: source session.sh; e2e_start [wm]
set -euo pipefail

E2E_PROGRAM=${E2E_PROGRAM:?the program under test}
E2E_TIMEOUT=${E2E_TIMEOUT:-45} # generous: a loaded machine runs the sanitized program slowly

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls a command until it succeeds, for at most E2E_TIMEOUT seconds.
e2e_until() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

e2e_cleanup() {
    local pid
    for pid in ${E2E_PIDS:-}; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$E2E_HOME"
}

# A fresh HOME, an X server whose display number the server picks itself
# (-displayfd: parallel tests never race for one), and with "wm" a window
# manager, for tests where focus and activation matter.
e2e_start() {
    E2E_HOME=$(mktemp -d)
    E2E_PIDS=""
    trap e2e_cleanup EXIT
    export HOME=$E2E_HOME XDG_CONFIG_HOME=$E2E_HOME/.config XDG_RUNTIME_DIR=$E2E_HOME/run
    mkdir -p "$XDG_CONFIG_HOME" "$E2E_HOME/bin"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM SESSION_MANAGER
    export QT_QPA_PLATFORM=xcb

    mkfifo "$E2E_HOME/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_HOME/display" \
        >"$E2E_HOME/xvfb.log" 2>&1 &
    E2E_PIDS="$!"
    local number
    read -r -t "$E2E_TIMEOUT" number <"$E2E_HOME/display" || e2e_fail "Xvfb did not start"
    export DISPLAY=:$number

    if [ "${1:-}" = wm ]; then
        E2E_WM_PID=""
        e2e_until e2e_wm_up || {
            cat "$E2E_HOME/wm.log" >&2
            e2e_fail "the window manager did not start"
        }
    fi

    # Addresses handed to the desktop land in a file instead of a browser.
    cat >"$E2E_HOME/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$HOME/opened"
OPENER
    chmod +x "$E2E_HOME/bin/xdg-open"
    export PATH=$E2E_HOME/bin:$PATH
}

# Starts the program; sets PROGRAM_PID, WINDOW (its main window) and MENU (the
# menu bar's height: the client area is 415 x 340 below it).
e2e_program() {
    "$E2E_PROGRAM" &
    PROGRAM_PID=$!
    E2E_PIDS="$E2E_PIDS $PROGRAM_PID"
    WINDOW=$(e2e_window "^Stockez vos Viriv avec") || e2e_fail "no main window"
    e2e_until e2e_viewable "$WINDOW" || e2e_fail "the main window is not shown"
    local HEIGHT WIDTH X Y SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    MENU=$((HEIGHT - 340))
}

e2e_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# Starts openbox, again if it has gone (on a loaded machine it can give up
# on a display that is not answering yet); true once it manages the screen.
e2e_wm_up() {
    if [ -z "$E2E_WM_PID" ] || ! kill -0 "$E2E_WM_PID" 2>/dev/null; then
        openbox --sm-disable >>"$E2E_HOME/wm.log" 2>&1 &
        E2E_WM_PID=$!
        E2E_PIDS="$E2E_PIDS $E2E_WM_PID"
    fi
    e2e_wm_ready
}

e2e_viewable() {
    xwininfo -id "$1" | grep -q 'IsViewable'
}

# The first window whose name matches the pattern, once it exists. Asked
# again at each try: a search dies on a window that goes away while it looks
# (a menu closing), which is no answer.
e2e_window() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) ids
    while :; do
        ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || ids=""
        if [ -n "$ids" ]; then
            echo "${ids%%$'\n'*}"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Clicks at a point of the main window's client area.
e2e_click() {
    xdotool mousemove --window "$WINDOW" "$1" $((MENU + $2)) click "${3:-1}"
}

# Waits for a message box of this caption and presses a key in it.
e2e_answer() {
    local box
    box=$(e2e_window "^$1\$") || e2e_fail "no box \"$1\""
    e2e_until e2e_active "$box" || e2e_fail "the box \"$1\" did not take the focus"
    xdotool key "$2"
    e2e_until e2e_gone "$box" || e2e_fail "the box \"$1\" stayed open"
}

e2e_active() {
    [ "$(xdotool getactivewindow)" = "$1" ] || {
        xdotool windowactivate "$1" >/dev/null 2>&1
        return 1
    }
}

e2e_active_is() {
    [ "$(xdotool getactivewindow)" = "$1" ]
}

e2e_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

# True when the file holds these bytes, as od -An -c prints them. Read anew
# at each call: e2e_until repeats the call, not its expanded arguments.
e2e_file_holds() {
    [ "$(od -An -c "$1" 2>/dev/null)" = "$2" ]
}

# Waits until a file holds exactly the given bytes (printf format).
e2e_file_is() {
    local expected
    expected=$(printf "$2" | od -An -c)
    e2e_until e2e_file_holds "$1" "$expected" || {
        echo "expected:" >&2
        printf "$2" | od -c >&2
        echo "actual:" >&2
        od -c "$1" >&2 || true
        e2e_fail "$1 does not hold what it should"
    }
}

# Waits for the program to end and checks its exit code.
e2e_exits() {
    local code=0
    e2e_until e2e_ended "$PROGRAM_PID" || e2e_fail "the program did not end"
    wait "$PROGRAM_PID" || code=$?
    [ "$code" -eq "${1:-0}" ] || e2e_fail "exit code $code"
}

e2e_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# Clicks at a point of a page's panel (page at 4,4 in the client area, the
# panel's border 2 pixels wide).
e2e_click_panel() {
    e2e_click $((6 + $1)) $((6 + $2)) "${3:-1}"
}

# The centre of name `row` in the name list, in client coordinates.
e2e_name_x=60
e2e_name_y() {
    echo $((4 + 2 + 1 + 15 * $1 + 7))
}

# Asks the main window to close, as the title bar's close button does.
e2e_close() {
    "${E2E_X_CLOSE:?}" "$WINDOW"
}

# The data file of the book, as a test writes it: lines joined by CR LF.
e2e_book() {
    local line
    : >"$HOME/dodev.dat"
    for line in "$@"; do
        printf '%s\r\n' "$line" >>"$HOME/dodev.dat"
    done
}
