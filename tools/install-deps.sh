#!/usr/bin/env bash
# Installs the Debian packages a command needs. Does nothing (and asks
# nothing) when they are all there already.
# Usage: install-deps.sh [run|test|package|docs|fuzz|windows|all]   (default: all)
# For test and windows it also unpacks Debian's source of libxml2, which the
# Windows build compiles with mingw-w64, and makes the French locale Wine's
# boxes speak.
set -euo pipefail

# Building and running the program.
run=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libxml2-dev          # bookmark files
    libxxhash-dev        # the data file's identity, told by its content
    fonts-liberation     # the metrics of Arial and Times New Roman
    qt6-translations-l10n # Qt's own texts (Oui, Non) in the user's language
    xdg-utils            # xdg-open: how a link reaches the browser
)
# The test suite: unit tests, the program under Xvfb, the installed tree.
test=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool libx11-dev openbox
    imagemagick          # import: the buttons' pixels read off the screen
    desktop-file-utils appstream
    libgif-dev libimagequant-dev # the pictures' drawing tool
    mingw-w64 wine64     # the core built for Windows, its tests run under Wine
    fonts-wine           # the fonts of a Windows desktop, for the Wine prefix
    locales              # fr_FR.UTF-8: the French texts of Wine's boxes
)
# The Windows build and its installer.
windows=(
    mingw-w64 wine64 fonts-wine locales
    dpkg-dev             # dpkg-source: unpacks Debian's source of libxml2
    nsis                 # makensis: the setup program
)
# The Debian package and its checks.
package=(dpkg-dev file lintian)
# The README's screenshots.
docs=(xvfb x11-utils xdotool imagemagick)
# Fuzzing with libFuzzer.
fuzz=(clang libclang-rt-14-dev)

case "${1:-all}" in
run) wanted=("${run[@]}") ;;
test) wanted=("${run[@]}" "${test[@]}" "${package[@]}" "${windows[@]}") ;;
package) wanted=("${run[@]}" "${package[@]}") ;;
docs) wanted=("${run[@]}" "${docs[@]}") ;;
fuzz) wanted=("${run[@]}" "${test[@]}" "${fuzz[@]}") ;;
windows) wanted=("${run[@]}" "${windows[@]}") ;;
all) wanted=("${run[@]}" "${test[@]}" "${package[@]}" "${docs[@]}" "${fuzz[@]}" "${windows[@]}") ;;
*)
    echo "usage: $0 [run|test|package|docs|fuzz|windows|all]" >&2
    exit 2
    ;;
esac

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "${1:-all}" in
test | windows | all) ;;
*) exit 0 ;;
esac

# Debian's source of libxml2, patches applied, where the Windows build looks
# for it (cmake/Libxml2Windows.cmake). Debian ships no libxml2 for mingw-w64.
libxml2_source=/usr/local/src/dodev/libxml2
if [ ! -f "$libxml2_source/CMakeLists.txt" ]; then
    # Source entries beside the machine's own Debian ones, when it has none.
    if ! apt-get source --print-uris libxml2 >/dev/null 2>&1; then
        echo "Adding deb-src entries for Debian's sources"
        list=$(mktemp)
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            sed -n -E 's|^deb (\[[^]]*\] )?(\S*/debian[-a-z]*/?\s.*)$|deb-src \1\2|p' "$file"
        done | sort -u >"$list"
        sources=$(mktemp)
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            # Each stanza whose URIs are Debian's, as a source stanza.
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /\nURIs:[^\n]*\/debian/ || /^URIs:[^\n]*\/debian/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
        done >"$sources"
        [ -s "$list" ] && $sudo install -m 644 "$list" /etc/apt/sources.list.d/dodev-deb-src.list
        [ -s "$sources" ] && $sudo install -m 644 "$sources" /etc/apt/sources.list.d/dodev-deb-src.sources
        rm -f "$list" "$sources"
        $sudo apt-get update -qq
    fi
    echo "Fetching Debian's source of libxml2 into $libxml2_source"
    work=$(mktemp -d)
    chmod 755 "$work" # apt's download user writes there
    (cd "$work" && apt-get source -qq libxml2 >fetch.log 2>&1) || {
        cat "$work/fetch.log" >&2
        rm -rf "$work"
        exit 1
    }
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libxml2-*' | head -n 1)
    [ -f "$unpacked/CMakeLists.txt" ] || {
        echo "Debian's libxml2 source has no CMakeLists.txt" >&2
        exit 1
    }
    $sudo mkdir -p "$(dirname "$libxml2_source")"
    $sudo rm -rf "$libxml2_source"
    $sudo cp -a "$unpacked" "$libxml2_source"
    rm -rf "$work"
fi

# fr_FR.UTF-8, the locale the Windows program runs in under Wine.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    echo "Generating the fr_FR.UTF-8 locale"
    $sudo localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8
fi
