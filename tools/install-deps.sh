#!/usr/bin/env bash
# Installs the Debian packages a command needs. Does nothing (and asks
# nothing) when they are all there already.
# Usage: install-deps.sh [run|test|package|docs|fuzz|all]   (default: all)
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
    desktop-file-utils appstream
    libgif-dev libimagequant-dev # the pictures' drawing tool
    mingw-w64 wine64     # the core built for Windows, its tests run under Wine
)
# The Debian package and its checks.
package=(dpkg-dev file lintian)
# The README's screenshots.
docs=(xvfb x11-utils xdotool imagemagick)
# Fuzzing with libFuzzer.
fuzz=(clang libclang-rt-14-dev)

case "${1:-all}" in
run) wanted=("${run[@]}") ;;
test) wanted=("${run[@]}" "${test[@]}" "${package[@]}") ;;
package) wanted=("${run[@]}" "${package[@]}") ;;
docs) wanted=("${run[@]}" "${docs[@]}") ;;
fuzz) wanted=("${run[@]}" "${test[@]}" "${fuzz[@]}") ;;
all) wanted=("${run[@]}" "${test[@]}" "${package[@]}" "${docs[@]}" "${fuzz[@]}") ;;
*)
    echo "usage: $0 [run|test|package|docs|fuzz|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
