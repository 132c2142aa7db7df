#!/usr/bin/env bash
# cmake --install of the build tree into a scratch folder, laid out as the
# Debian package lays it (prefix /usr below DESTDIR): every file in its
# place, /usr/bin/tbz-host a relative link to the real program, run paths
# that name no folder of the build tree, the installed programs working from
# there through the link, and a desktop entry, metainfo and man pages that
# their validators accept.  The package itself, on a clean system, is
# packaging/install-check's.
#
#   install_tree.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$dest cmake --install "$build" --prefix /usr --strip > "$dest/install.log" ||
  { cat "$dest/install.log"; exit 1; }
usr=$dest/usr

for file in lib/tbz-host/tbz-host lib/tbz-host/libtbzvcl.so lib/tbz-host/libtbzvcl_qt.so \
            lib/tbz-host/tbz_Kwelmor.so lib/tbz-host/tbz_Kwelmor.dat bin/tbz-pack \
            share/applications/pl.kwelmor.trelvan.desktop \
            share/icons/hicolor/scalable/apps/pl.kwelmor.trelvan.svg \
            share/metainfo/pl.kwelmor.trelvan.metainfo.xml \
            share/man/man1/tbz-host.1.gz share/man/man1/tbz-pack.1.gz \
            share/doc/tbz-host/copyright share/doc/tbz-host/changelog.gz; do
  [ -f "$usr/$file" ] || fail "no $file"
done
[ "$(readlink "$usr/bin/tbz-host")" = ../lib/tbz-host/tbz-host ] ||
  fail "bin/tbz-host is not a relative link to the program: $(readlink "$usr/bin/tbz-host")"

# Run paths: beside themselves, or from bin/ to the library folder; nothing else.
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
for elf in tbz-host libtbzvcl.so libtbzvcl_qt.so tbz_Kwelmor.so; do
  [ "$(runpath "$usr/lib/tbz-host/$elf")" = '$ORIGIN' ] || fail "$elf: run path $(runpath "$usr/lib/tbz-host/$elf")"
done
[ "$(runpath "$usr/bin/tbz-pack")" = '$ORIGIN/../lib/tbz-host' ] || fail "tbz-pack: run path $(runpath "$usr/bin/tbz-pack")"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$dest/runtime
unset LD_LIBRARY_PATH
mkdir -m 0700 "$dest/runtime"
version=$("$usr/bin/tbz-host" --version 2> "$dest/version.err") || { cat "$dest/version.err"; fail "tbz-host --version"; }
echo "$version" | grep -qx "module: Kwelmor Trelvan ($usr/lib/tbz-host/tbz_Kwelmor.so)" ||
  fail "the module is not found beside the program the link leads to: $version"
echo "$version" | grep -qE "^package: $usr/lib/tbz-host/tbz_Kwelmor.dat, [1-9][0-9]* phrases$" ||
  fail "the package is not found beside the program: $version"
"$usr/bin/tbz-pack" check "$usr/lib/tbz-host/tbz_Kwelmor.dat" > /dev/null || fail "tbz-pack check"

desktop-file-validate "$usr/share/applications/pl.kwelmor.trelvan.desktop" || fail "the desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/pl.kwelmor.trelvan.metainfo.xml" > "$dest/appstream.log" ||
  { cat "$dest/appstream.log"; fail "the metainfo"; }
for page in tbz-host tbz-pack; do
  zcat "$usr/share/man/man1/$page.1.gz" | grep -qF '\fB\-\-version' || fail "the man page $page(1) lacks --version"
done
grep -q "Exec=tbz-host$" "$usr/share/applications/pl.kwelmor.trelvan.desktop" || fail "the entry does not start tbz-host"

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "the installed tree is complete and works"
