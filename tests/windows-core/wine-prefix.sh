#!/usr/bin/env bash
# The Wine prefix the Windows tests run in, under the build folder.
# Usage: wine-prefix.sh start|stop <wine64> <wineserver>
# The environment names the prefix (WINEPREFIX) and a HOME inside the build
# folder, so that Wine never writes into the user's own folders.
set -euo pipefail
action=$1
wine64=$2
wineserver=$3

case "$action" in
start)
    mkdir -p "$HOME"
    # A prefix cut short (a run killed during its creation) is made again.
    if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$WINEPREFIX/.update-timestamp" ]; then
        rm -rf "$WINEPREFIX"
        "$wine64" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 || {
            cat "$WINEPREFIX.log" >&2
            exit 1
        }
    fi
    # A server left running (by the creation, or by a run that was killed)
    # makes way for ours.
    "$wineserver" -k 2>/dev/null || true
    # One server for all the tests, so that each starts at once; it leaves
    # by itself a minute after the last program, should the stop never come.
    # The first program also starts Wine's own services, which live on: they
    # are started here with no output of a test's open, or that test would
    # wait for them.
    "$wineserver" -p60 </dev/null >/dev/null 2>&1
    "$wine64" cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    "$wineserver" -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop <wine64> <wineserver>" >&2
    exit 2
    ;;
esac
