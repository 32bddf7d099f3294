# Sourced by the end-to-end tests: a private X server and HOME for one test,
# the real program started in them, and small helpers that wait for states
# (a window, a file's content, a process's end) instead of sleeping.
# Usage: source session.sh; e2e_start [wm]
#
# E2E_PROGRAM may also be a Windows program (a .exe): it then runs under
# Wine, in the desktop prefix E2E_WINEPREFIX (tests/windows-core/wine-prefix.sh),
# with E2E_WINE64 and E2E_WINESERVER. Only the start and the settings store
# differ: the settings are the registry key, the data file is c:\dodev.dat
# in the prefix. Wine frames the windows itself (no window manager between),
# so a window's client area starts CLIENT_X pixels in, and the window that
# has the keyboard is the one with the X input focus.
set -euo pipefail

E2E_PROGRAM=${E2E_PROGRAM:?the program under test}
E2E_TIMEOUT=${E2E_TIMEOUT:-45} # generous: a loaded machine runs the sanitized program slowly
case "${E2E_PROGRAM,,}" in
*.exe) E2E_WINE=1 ;;
*) E2E_WINE="" ;;
esac
E2E_KEY='SOFTWARE\Zorlaque\Dodev_Kyo'

e2e_fail() {
    echo "FAIL: $*" >&2
    e2e_state >&2
    exit 1
}

# What the program and Wine's tools said last, whether the program still
# runs (under Wine, where its threads wait) and the windows on the screen.
e2e_state() {
    local log window
    for log in program wine; do
        if [ -s "${E2E_HOME:-}/$log.log" ]; then
            echo "--- the end of $log.log:"
            tail -n 20 "$E2E_HOME/$log.log"
        fi
    done
    if [ -n "${PROGRAM_PID:-}" ]; then
        if kill -0 "$PROGRAM_PID" 2>/dev/null; then
            echo "--- the program still runs"
            if [ -n "$E2E_WINE" ]; then
                echo "--- where its threads are:"
                timeout 30 "$E2E_WINE64" winedbg --command "bt all" 2>&1 </dev/null |
                    awk '/^Backtracing for thread/ { shown = /Dodev_Kyo/ } shown' | head -n 80
            fi
        else
            echo "--- the program has ended"
        fi
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- the windows shown:"
        for window in $(xdotool search --onlyvisible --name '' 2>/dev/null | head -n 20); do
            echo "$window $(xdotool getwindowname "$window" 2>/dev/null)"
        done
    fi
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

    # Wine frames and stacks its windows itself, and gives the X focus to
    # the window Windows activates: a window manager beside it would take
    # that focus whenever a box goes.
    if [ "${1:-}" = wm ] && [ -z "$E2E_WINE" ]; then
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

    if [ -n "$E2E_WINE" ]; then
        e2e_wine_start
    else
        E2E_DATA=$HOME/dodev.dat
    fi
}

# Wine's side of e2e_start: the prefix's programs in French, and the state a
# test before may have left in the shared prefix (the data file, the
# settings) gone. Wine's output always goes to files: its services outlive
# the command and would hold a pipe open.
e2e_wine_start() {
    export WINEPREFIX=${E2E_WINEPREFIX:?the Wine prefix} WINESERVER=${E2E_WINESERVER:?wineserver}
    export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= LANG=fr_FR.UTF-8
    unset LC_ALL LC_MESSAGES LANGUAGE
    # Nothing left running from the test before: a program still ending
    # would hold the single-instance mutex and take this test's start.
    e2e_wine_stop
    E2E_DATA=$WINEPREFIX/drive_c/dodev.dat
    rm -rf "$E2E_DATA" "$E2E_DATA".*
    e2e_settings
}

# Ends every program of the prefix and its server, and waits for the server
# to be gone.
e2e_wine_stop() {
    "$WINESERVER" -k >>"$E2E_HOME/wine.log" 2>&1 || true
    timeout "$E2E_TIMEOUT" "$WINESERVER" -w >>"$E2E_HOME/wine.log" 2>&1 || true
}

# Runs a Windows program with no window to its end (regedit /S, a silent
# setup), for at most E2E_TIMEOUT seconds.
e2e_wine_tool() {
    timeout "$E2E_TIMEOUT" "${E2E_WINE64:?wine64}" "$@" </dev/null >>"$E2E_HOME/wine.log" 2>&1
}

# The host path of a Windows path under Wine: c:\x is in the prefix, z:\x
# is /x.
e2e_host_path() {
    local path=${1//\\//}
    case "${path:0:2}" in
    [cC]:) echo "$WINEPREFIX/drive_c${path:2}" ;;
    [zZ]:) echo "${path:2}" ;;
    *) echo "$path" ;;
    esac
}

# The settings, replaced whole: e2e_settings OnTop=1 sauvegarde=... (none:
# no settings at all). Values are UTF-8 text.
e2e_settings() {
    local reg pair name value
    if [ -n "$E2E_WINE" ]; then
        reg=$E2E_HOME/settings.reg
        printf 'REGEDIT4\r\n\r\n[-HKEY_LOCAL_MACHINE\\%s]\r\n\r\n[-HKEY_CURRENT_USER\\%s]\r\n\r\n' \
            "$E2E_KEY" "$E2E_KEY" >"$reg"
    else
        reg=$XDG_CONFIG_HOME/Zorlaque/Dodev_Kyo.reg
        mkdir -p "${reg%/*}"
        if [ $# -eq 0 ]; then
            rm -f "$reg"
            return 0
        fi
        printf 'REGEDIT4\r\n\r\n' >"$reg"
    fi
    if [ $# -gt 0 ]; then
        printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$E2E_KEY" >>"$reg"
        for pair in "$@"; do
            name=${pair%%=*}
            value=${pair#*=}
            value=${value//\\/\\\\}
            printf '"%s"="%s"\r\n' "$name" "${value//\"/\\\"}" >>"$reg"
        done
    fi
    if [ -n "$E2E_WINE" ]; then
        # regedit reads a REGEDIT4 file in the ANSI code page: Windows-1252.
        iconv -f UTF-8 -t WINDOWS-1252 "$reg" >"$reg.ansi"
        e2e_wine_tool regedit /S "$(e2e_windows_path "$reg.ansi")" ||
            e2e_fail "the settings could not be written"
    fi
}

# A stored setting as UTF-8 text ("" when there is none).
e2e_setting() {
    local reg
    if [ -n "$E2E_WINE" ]; then
        reg=$E2E_HOME/export.reg
        rm -f "$reg"
        e2e_wine_tool regedit /E "$(e2e_windows_path "$reg")" "HKEY_LOCAL_MACHINE\\$E2E_KEY" ||
            return 0
        [ -f "$reg" ] || return 0
        iconv -f UTF-16 -t UTF-8 "$reg" | e2e_reg_value "$1"
    else
        reg=$XDG_CONFIG_HOME/Zorlaque/Dodev_Kyo.reg
        [ -f "$reg" ] || return 0
        e2e_reg_value "$1" <"$reg"
    fi
}

# The value of one text value of a .reg file read on standard input.
e2e_reg_value() {
    local line prefix="\"$1\"=\""
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [ "${line:0:${#prefix}}" = "$prefix" ]; then
            line=${line:${#prefix}}
            line=${line%\"}
            line=${line//\\\"/\"}
            echo "${line//\\\\/\\}"
            return 0
        fi
    done
}

# The Windows name of a host path (the host's root is Z:).
e2e_windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

# A host path as the program names it: under Wine, its Windows name.
e2e_program_path() {
    if [ -n "$E2E_WINE" ]; then
        e2e_windows_path "$1"
    else
        echo "$1"
    fi
}

# The data file the settings name, or the default one, on the host.
e2e_data_file() {
    local stored
    stored=$(e2e_setting sauvegarde)
    if [ -z "$stored" ]; then
        echo "$E2E_DATA"
    elif [ -n "$E2E_WINE" ]; then
        e2e_host_path "$stored"
    else
        echo "$stored"
    fi
}

# Starts the program; sets PROGRAM_PID, WINDOW (its main window), MENU (the
# client area's top: the client area is 415 x 340 below the menu bar) and
# CLIENT_X (its left: 0 where a window manager frames it).
e2e_program() {
    e2e_exec &
    PROGRAM_PID=$!
    E2E_PIDS="$E2E_PIDS $PROGRAM_PID"
    local title="^Stockez vos Viriv avec"
    # Under Wine a start now and then shows no window at all, the program
    # running on (one or two of the Windows tests in one run of the suite in
    # four, each from a new prefix, cause unknown): such a start is written
    # down in wine-starts-without-window.log in the test's folder, with
    # where the program waits, and made once more.
    WINDOW=""
    if [ -n "$E2E_WINE" ] && ! WINDOW=$(E2E_TIMEOUT=30 e2e_window "$title"); then
        {
            echo "=== $(date -u '+%F %T') $0: no window after 30 s"
            e2e_state
        } >>wine-starts-without-window.log 2>&1
        kill "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
        e2e_wine_stop
        e2e_exec &
        PROGRAM_PID=$!
        E2E_PIDS="$E2E_PIDS $PROGRAM_PID"
        WINDOW=""
    fi
    [ -n "$WINDOW" ] || WINDOW=$(e2e_window "$title") || e2e_fail "no main window"
    e2e_until e2e_viewable "$WINDOW" || e2e_fail "the main window is not shown"
    local HEIGHT WIDTH X Y SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    # Wine's own frame is as wide below and on each side.
    CLIENT_X=$(((WIDTH - 415) / 2))
    MENU=$((HEIGHT - 340 - CLIENT_X))
}

# Becomes the program (under Wine for a .exe): started in the background,
# its process id is the program's own, the one its windows name.
e2e_exec() {
    if [ -n "$E2E_WINE" ]; then
        exec "${E2E_WINE64:?wine64}" "$E2E_PROGRAM" </dev/null >>"$E2E_HOME/program.log" 2>&1
    fi
    exec "$E2E_PROGRAM"
}

# Runs the program once more, in the foreground, for at most E2E_TIMEOUT
# seconds; its exit code.
e2e_run() {
    if [ -n "$E2E_WINE" ]; then
        timeout "$E2E_TIMEOUT" "$E2E_WINE64" "$E2E_PROGRAM" </dev/null \
            >>"$E2E_HOME/program.log" 2>&1
    else
        timeout "$E2E_TIMEOUT" "$E2E_PROGRAM"
    fi
}

# Runs the command line (E2E_CLI; under Wine for a .exe) for at most
# E2E_TIMEOUT seconds; the caller redirects its output to a file.
e2e_cli() {
    if [ -n "$E2E_WINE" ]; then
        timeout "$E2E_TIMEOUT" "$E2E_WINE64" "${E2E_CLI:?the command line under test}" "$@" </dev/null
    else
        timeout "$E2E_TIMEOUT" "${E2E_CLI:?the command line under test}" "$@"
    fi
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

# Moves the pointer to a point of the main window's client area, then runs
# the rest of the xdotool command there: e2e_at 10 20 mousedown 1.
e2e_at() {
    local x=$1 y=$2
    shift 2
    xdotool mousemove --window "$WINDOW" $((CLIENT_X + x)) $((MENU + y)) "$@"
}

# Clicks at a point of the main window's client area.
e2e_click() {
    e2e_at "$1" "$2" click "${3:-1}"
}

# Waits for a message box of this caption and presses a key in it.
e2e_answer() {
    local box
    box=$(e2e_window "^$1\$") || e2e_fail "no box \"$1\""
    e2e_until e2e_active "$box" || e2e_fail "the box \"$1\" did not take the focus"
    xdotool key "$2"
    e2e_until e2e_gone "$box" || e2e_fail "the box \"$1\" stayed open"
}

# The window the keyboard goes to: the window manager's active one, or
# under Wine, which frames its windows itself, the X input focus.
e2e_active_window() {
    if [ -n "$E2E_WINE" ]; then
        xdotool getwindowfocus
    else
        xdotool getactivewindow
    fi
}

e2e_active() {
    [ "$(e2e_active_window)" = "$1" ] || {
        if [ -n "$E2E_WINE" ]; then
            xdotool windowfocus "$1" >/dev/null 2>&1
        else
            xdotool windowactivate "$1" >/dev/null 2>&1
        fi
        return 1
    }
}

e2e_active_is() {
    [ "$(e2e_active_window)" = "$1" ]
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
    : >"$E2E_DATA"
    for line in "$@"; do
        printf '%s\r\n' "$line" >>"$E2E_DATA"
    done
}
