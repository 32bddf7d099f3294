#!/usr/bin/env bash
# Installs a build into a throw-away prefix and checks that a Linux desktop
# finds the program there: its entry, its icons in the hicolor theme and its
# AppStream data, with the validators' blessing when they are installed.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail

build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The width and height a PNG file's header gives.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

[ -x "$prefix/bin/Dodev_Kyo" ] || fail "no executable bin/Dodev_Kyo"
[ -x "$prefix/bin/dodev-kyo" ] || fail "no executable bin/dodev-kyo"
# Every installed program has its manual page, compressed as Debian wants.
for program in "$prefix"/bin/*; do
    page=$prefix/share/man/man1/$(basename "$program").1.gz
    if [ ! -f "$page" ]; then
        fail "no manual page for $(basename "$program")"
    elif ! gzip -dc "$page" | grep -q '^\.TH '; then
        fail "$page is not a manual page"
    fi
done
[ -f "$prefix/share/doc/dodev-kyo/changelog.Debian.gz" ] || fail "no changelog.Debian.gz"

shopt -s nullglob
entries=("$prefix"/share/applications/*.desktop)
if [ ${#entries[@]} -ne 1 ]; then
    fail "expected one desktop entry in share/applications, found ${#entries[@]}"
    exit 1
fi
desktop=${entries[0]}
app_id=$(basename "$desktop" .desktop)
[[ $app_id =~ ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*){2,}$ ]] ||
    fail "desktop entry $app_id.desktop is not named by a reverse-DNS id"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "Dodev_Kyo" ] || fail "Exec=$(key Exec) does not start the installed program"
[ "$(key Name)" = "Dodev_Kyo" ] || fail "Name=$(key Name)"
[ -n "$(key 'Name\[fr\]')" ] || fail "no French name"
[ "$(key 'Comment\[fr\]')" = "Manipulations de vos liens internet" ] ||
    fail "Comment[fr]=$(key 'Comment\[fr\]')"
[ "$(key Categories)" = "Network;Utility;" ] || fail "Categories=$(key Categories)"

icon=$(key Icon)
[ "$icon" = "$app_id" ] || fail "Icon=$icon is not the program's id $app_id"
for size in 32 48 64 128 256; do
    file=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$file" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$file")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$file")"
    fi
done

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "no share/metainfo/$app_id.metainfo.xml"
else
    grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch $app_id.desktop"
    grep -q '<release version="1.5.0"' "$metainfo" || fail "no 1.5.0 release in metainfo"
fi

# Every @VARIABLE@ must have been filled in when the files were configured.
if grep -l '@[A-Z_]*@' "$desktop" "$metainfo" 2>/dev/null; then
    fail "unconfigured @VARIABLE@ left in the files above"
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
    echo "appstreamcli not installed: metainfo not validated"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; installed tree:" >&2
    (cd "$prefix" && find . -type f | sort) >&2
    exit 1
fi
echo "installed tree is complete and valid"
