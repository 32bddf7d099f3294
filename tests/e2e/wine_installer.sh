#!/usr/bin/env bash
# The setup program under Wine, silent, as an administrator deploys it: an
# older version, this one over it, the program started from where it went
# (its window found by its title; the command line's version while the
# window does not build for Windows), then the uninstaller: nothing is left
# but the user's links file and settings.
# E2E_INSTALLER and E2E_OLDER_INSTALLER are the two setup programs.
programs_folder=${E2E_WINEPREFIX:?the Wine prefix}/drive_c/Program\ Files/Dodev_Kyo
E2E_PROGRAM=$programs_folder/Dodev_Kyo.exe
source "$(dirname "$0")/session.sh"
e2e_start wm

shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dodev_Kyo.lnk"
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dodev_Kyo'

# A value of the uninstall entry ("" when there is none). An export that
# fails is tried again before the entry counts as missing: one read of a
# freshly written entry has come back empty under a loaded CI.
listed() {
    local reg=$E2E_HOME/uninstall.reg try
    for try in 1 2 3; do
        rm -f "$reg"
        if e2e_wine_tool regedit /E "$(e2e_windows_path "$reg")" "$uninstall_key" &&
            [ -s "$reg" ]; then
            iconv -f UTF-16 -t UTF-8 "$reg" | e2e_reg_value "$1"
            return 0
        fi
        echo "regedit /E of the uninstall entry failed (try $try)" >>"$E2E_HOME/wine.log"
        sleep 0.2
    done
}

# The prefix's files, but for Windows' own and the temporary ones.
files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -name Temp -prune -o -print) |
        LC_ALL=C sort
}

setup() {
    e2e_wine_tool "$(e2e_windows_path "$1")" /S || e2e_fail "$1 failed"
}

# What a run killed part-way may have left in the shared prefix.
rm -rf "$programs_folder" "$shortcut"
printf 'REGEDIT4\r\n\r\n[-%s]\r\n' "$uninstall_key" >"$E2E_HOME/clean.reg"
e2e_wine_tool regedit /S "$(e2e_windows_path "$E2E_HOME/clean.reg")"
before=$(files)

setup "${E2E_OLDER_INSTALLER:?}"
[ -f "$programs_folder/uninstall.exe" ] || e2e_fail "the older version is not installed"
older=$(listed DisplayVersion)
[ -n "$older" ] || e2e_fail "the older version is not listed"

# The user's links and settings, as a run of the program leaves them.
e2e_book Un https://un.example/ premier
e2e_settings OnTop=0 'sauvegarde=c:\dodev.dat'
links=$(od -An -c "$E2E_DATA")

setup "${E2E_INSTALLER:?}"
[ "$(listed DisplayVersion)" != "$older" ] || e2e_fail "still listed as $older"
[ "$(listed DisplayName)" = Dodev_Kyo ] || e2e_fail "not listed as Dodev_Kyo"
[ "$(listed InstallLocation)" = 'C:\Program Files\Dodev_Kyo' ] ||
    e2e_fail "installed in $(listed InstallLocation)"
[ -f "$programs_folder/dodev-kyo.exe" ] || e2e_fail "no dodev-kyo.exe"

if [ -f "$programs_folder/Dodev_Kyo.exe" ]; then
    [ -f "$shortcut" ] || e2e_fail "no Start-menu entry"
    e2e_program
    e2e_close
    e2e_exits 0
    ran="its window"
else
    timeout "$E2E_TIMEOUT" "$E2E_WINE64" "$programs_folder/dodev-kyo.exe" --version \
        </dev/null >"$E2E_HOME/version" 2>&1 ||
        e2e_fail "dodev-kyo --version failed"
    [ "$(tr -d '\r' <"$E2E_HOME/version")" = "dodev-kyo 1.5" ] ||
        e2e_fail "dodev-kyo --version said: $(cat "$E2E_HOME/version")"
    ran="the command line"
fi

# The uninstaller runs a copy of itself and returns at once.
e2e_wine_tool 'C:\Program Files\Dodev_Kyo\uninstall.exe' /S || e2e_fail "the uninstaller failed"
gone() { [ ! -e "$programs_folder" ] && [ -z "$(listed DisplayName)" ]; }
e2e_until gone || e2e_fail "still installed after the uninstaller"
after=$(files)
[ "$after" = "$(printf '%s\n./dodev.dat' "$before" | LC_ALL=C sort)" ] || {
    diff <(echo "$before") <(echo "$after") >&2 || true
    e2e_fail "the uninstaller left or took files"
}
e2e_file_holds "$E2E_DATA" "$links" || e2e_fail "the links file changed"
[ "$(e2e_setting sauvegarde)" = 'c:\dodev.dat' ] || e2e_fail "the settings were removed"
echo "installed over $older, ran $ran, uninstalled: only the user's links and settings are left"
