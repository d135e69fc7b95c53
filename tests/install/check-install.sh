#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks what lands there: every file in its place and
# nothing else, the desktop entry, the AppStream data and the manual pages as their own checkers see them.
# usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/tessaly
bin/tessaly-cli
bin/tessaly-devsim
lib/udev/rules.d/70-tessaly-hid.rules
libexec/tessaly/tessaly-cli-pdf
libexec/tessaly/tessaly-cli-update
libexec/tessaly/tessaly_network.so
libexec/tessaly/tessaly_workbook.so
share/applications/org.tessaly.Tessaly.desktop
share/doc/tessaly/changelog.Debian.gz
share/doc/tessaly/copyright
share/icons/hicolor/128x128/apps/tessaly.png
share/icons/hicolor/16x16/apps/tessaly.png
share/icons/hicolor/256x256/apps/tessaly.png
share/icons/hicolor/32x32/apps/tessaly.png
share/icons/hicolor/48x48/apps/tessaly.png
share/icons/hicolor/64x64/apps/tessaly.png
share/icons/hicolor/scalable/apps/tessaly.svg
share/man/man1/tessaly-cli.1.gz
share/man/man1/tessaly-devsim.1.gz
share/man/man1/tessaly.1.gz
share/lintian/overrides/tessaly
share/metainfo/org.tessaly.Tessaly.metainfo.xml
share/mime/packages/org.tessaly.Tessaly.xml"
# The manual, as its folder in the sources holds it but for the sample the pictures are drawn from.
manual=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs/manual" && find . -type f ! -name sample-keys.txt -printf 'share/doc/tessaly/manual/%P\n')
expected+=$'\n'"$manual"
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    echo "installed files differ from the expected list:" >&2
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
    exit 1
fi
failed=0
fail() {
    echo "$*" >&2
    failed=1
}

for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/tessaly.png"
    # PNG header, then the IHDR width and height as 32-bit big-endian numbers.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

desktop="$prefix/share/applications/org.tessaly.Tessaly.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
for line in 'Exec=tessaly %F' 'Icon=tessaly' 'Categories=Utility;' 'Name[ru]=' 'Keywords=' 'Keywords[ru]=' \
    'MimeType=application/x-tessaly-database;'; do
    grep -q -F -e "$line" "$desktop" || fail "the desktop entry lacks $line"
done

# The file type the desktop entry names, as update-mime-database reads it (in a copy, so the
# prefix keeps only what was installed): a low-weight glob, and the same glob for SQLite at a lower
# one, so that a SQLite file keeps its own type by its magic.
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
mkdir "$data/mime"
cp -r "$prefix/share/mime/packages" "$data/mime/"
mime_warnings=$(XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" update-mime-database "$data/mime" 2>&1) ||
    fail "update-mime-database rejects the file type: $mime_warnings"
[ -z "$mime_warnings" ] || fail "update-mime-database warns about the file type: $mime_warnings"
for glob in '10:application/x-tessaly-database:*.db' '5:application/vnd.sqlite3:*.db'; do
    grep -q -x -F "$glob" "$data/mime/globs2" 2>/dev/null || fail "the file types lack the glob $glob"
done

metainfo="$prefix/share/metainfo/org.tessaly.Tessaly.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli rejects $metainfo"
grep -q '/editor.png</image>' "$metainfo" || fail "the AppStream data lacks the editor's screenshot"

for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot show $page"
    [ -z "$warnings" ] || fail "man warns about $page: $warnings"
    name=$(basename "$page" .1.gz)
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$page has no NAME section"
    [ -x "$prefix/bin/$name" ] || fail "$page documents no installed program"
done

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tessaly-cli" --version) || fail "installed tessaly-cli --version failed"
[ "$version" = "tessaly-cli 1.4" ] || fail "installed tessaly-cli --version says \"$version\""
# check-update runs the update program from libexec, found from the installed tool's own place.
"$prefix/bin/tessaly-cli" check-update --help | grep -q "^Usage: tessaly-cli check-update" ||
    fail "installed tessaly-cli check-update does not reach $prefix/libexec/tessaly/tessaly-cli-update"
# The workbook and network modules load from the private library folder, found from the installed
# programs' own place.
db="$prefix/keys.db"
{ printf '\001'; head -c 30499 /dev/zero; } >"$db"
"$prefix/bin/tessaly-cli" export xlsx "$db" "$prefix/keys.xlsx" && [ -s "$prefix/keys.xlsx" ] ||
    fail "installed tessaly-cli export xlsx does not reach $prefix/libexec/tessaly/tessaly_workbook.so"
"$prefix/bin/tessaly-cli" export pdf "$db" "$prefix/keys.pdf" && [ -s "$prefix/keys.pdf" ] ||
    fail "installed tessaly-cli export pdf does not reach $prefix/libexec/tessaly/tessaly-cli-pdf"
update=$(env -u http_proxy -u https_proxy -u all_proxy "$prefix/bin/tessaly-cli" check-update --server http://127.0.0.1:9 2>&1 || true)
grep -q "The server does not respond." <<<"$update" ||
    fail "installed check-update does not reach $prefix/libexec/tessaly/tessaly_network.so: $update"

exit $failed
