#!/bin/bash
# Builds the Debian package meroda_VERSION_ARCH.deb from an installed tree (make install PREFIX=/usr DESTDIR=ROOT).
# Usage: make_deb.sh ROOT VERSION OUTDIR
#   ROOT    the staging tree (ROOT/usr/bin/meroda ...), changed in place
#   VERSION the package version; it must be the changelog's latest
#   OUTDIR  where the .deb is written
set -euo pipefail
root=$1 version=$2 outdir=$3
here=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg --print-architecture)

[ -x "$root/usr/bin/meroda" ] || { echo "make_deb: $root/usr/bin/meroda missing (install with PREFIX=/usr first)" >&2; exit 1; }
latest=$(sed -n '1s/^meroda (\([^)]*\)).*/\1/p' "$here/changelog")
[ "$latest" = "$version" ] || { echo "make_deb: the changelog's latest entry is $latest, the build is $version" >&2; exit 1; }

# what the package holds: stripped programs, compressed man pages, the documents Debian asks for
for exe in "$root"/usr/bin/*; do
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$exe"
done
gzip -9nf "$root"/usr/share/man/man1/*.1
doc="$root/usr/share/doc/meroda"
mkdir -p "$doc"
install -m 0644 "$here/copyright" "$doc/copyright"
gzip -9nc "$here/changelog" > "$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"
find "$root" -type d -exec chmod 0755 {} +
find "$root/usr/share" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*

# Depends from the libraries the programs link (dpkg-shlibdeps reads a debian/control)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian"
printf 'Source: meroda\n\nPackage: meroda\nArchitecture: any\n' > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "$root"/usr/bin/* 2>"$work/shlibdeps.err" | sed -n 's/^shlibs:Depends=//p') || {
  cat "$work/shlibdeps.err" >&2; exit 1; }
[ -n "$depends" ] || { echo "make_deb: dpkg-shlibdeps found no libraries" >&2; cat "$work/shlibdeps.err" >&2; exit 1; }

size=$(du -sk --apparent-size "$root/usr" | cut -f1)
mkdir -p "$root/DEBIAN"
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$arch|" -e "s|@SIZE@|$size|" -e "s|@DEPENDS@|$depends|" \
  "$here/control.in" > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$outdir"
deb="$outdir/meroda_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
