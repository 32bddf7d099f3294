#!/usr/bin/env bash
# The Wine prefixes the Windows tests run in, under the build folder.
# Usage: wine-prefix.sh start|stop <wine64> <wineserver> [desktop]
# The environment names the prefix (WINEPREFIX) and a HOME inside the build
# folder, so that Wine never writes into the user's own folders.
#
# "desktop" makes the prefix the end-to-end tests and the installer's test
# run windows in, as a plain Windows desktop: windows framed by Wine as
# Windows frames them, not by the X window manager; Windows' own fonts; no
# menu entries or crash dialogs; the profile's folders real folders, not
# links into HOME. Its programs speak French (LANG=fr_FR.UTF-8, which the
# caller sets and this checks).
#
# Wine's output goes to files: its services outlive the command that started
# them and would hold a pipe open.
set -euo pipefail
action=$1
wine64=$2
wineserver=$3
flavour=${4:-plain}

# What makes a prefix a desktop; written last, so that a set-up cut short
# is done again.
desktop_stamp=$WINEPREFIX/.dodev-desktop

make_desktop() {
    local log=$WINEPREFIX.log settings=$WINEPREFIX.desktop.reg
    cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"winemenubuilder.exe"=""

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    # The host's root is drive Z:.
    if ! "$wine64" reg import "Z:${settings//\//\\}" </dev/null >>"$log" 2>&1; then
        rm -f "$settings"
        cat "$log" >&2
        exit 1
    fi
    rm -f "$settings"
    # Wine 8 does not look where Debian puts them (fonts-wine).
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/* "$fonts"/
    local folder
    for folder in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$folder" ]; then
            rm "$folder"
            mkdir "$folder"
        fi
    done
    # The registry reaches its files before the stamp says it is done.
    "$wineserver" -w
    touch "$desktop_stamp"
}

case "$action" in
start)
    mkdir -p "$HOME"
    if [ "$flavour" = desktop ] && ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
        echo "The fr_FR.UTF-8 locale is missing: tools/install-deps.sh test makes it" >&2
        exit 1
    fi
    if [ "$flavour" = desktop ] && [ ! -d /usr/share/wine/fonts ]; then
        echo "Wine's fonts are missing: tools/install-deps.sh test installs fonts-wine" >&2
        exit 1
    fi
    # A prefix cut short (a run killed during its creation) is made again.
    if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$WINEPREFIX/.update-timestamp" ] ||
        { [ "$flavour" = desktop ] && [ ! -f "$desktop_stamp" ]; }; then
        "$wineserver" -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
        "$wine64" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 || {
            cat "$WINEPREFIX.log" >&2
            exit 1
        }
        if [ "$flavour" = desktop ]; then
            make_desktop
        fi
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
    echo "usage: $0 start|stop <wine64> <wineserver> [desktop]" >&2
    exit 2
    ;;
esac
