#!/usr/bin/env bash
# The Debian package, unpacked into an empty root, runs on its own: the terminal tool answers,
# a search goes to the unpacked portal, and the program tours its pages offscreen. Nothing may
# come from the source or build tree, so neither path may appear in the installed programs.
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
deb=$(ls "$build"/orvina_*_amd64.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
bin=$work/root/usr/bin
for program in orvina orvina-cli orvina-portal; do
    [[ -x $bin/$program ]] || fail "$program is not in the package"
    if grep -qaF -e "$source" -e "$build" "$bin/$program"; then
        fail "$program names the source or build tree"
    fi
done
for file in share/applications/orvina.desktop share/metainfo/orvina.metainfo.xml \
    share/icons/hicolor/48x48/apps/orvina.png share/man/man1/orvina.1.gz \
    share/man/man1/orvina-cli.1.gz share/man/man1/orvina-portal.1.gz \
    share/orvina/portal/seoul.json share/orvina/demo/walk.nmea; do
    [[ -f $work/root/usr/$file ]] || fail "$file is not in the package"
done
desktop-file-validate "$work/root/usr/share/applications/orvina.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/orvina.metainfo.xml" >/dev/null
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt dependency found by dpkg-shlibdeps"

cd "$work"
version=$("$bin/orvina-cli" --version)
[[ $version == *2.2* ]] || fail "orvina-cli --version printed '$version'"

# Without Services.ini the tool starts the portal that sits beside it.
"$bin/orvina-cli" --home "$work/home" search 약국 >"$work/search.txt" ||
    fail "orvina-cli search failed: $(cat "$work/search.txt")"
grep -q '약국' "$work/search.txt" || fail "no pharmacy found: $(cat "$work/search.txt")"

QT_QPA_PLATFORM=offscreen "$bin/orvina" --home "$work/demo" --demo --tour "$work/tour" \
    >"$work/tour.txt" || fail "the tour failed"
[[ -s $work/tour/00-CVezGraphDlg.png ]] || fail "the tour wrote no map page: $(cat "$work/tour.txt")"
[[ -f $work/demo/contacts/01-kim-minjun.vcf ]] || fail "the demo contacts were not copied"
echo "unpacked package works"
