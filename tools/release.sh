#!/usr/bin/env bash
# Makes one release for every device of a class, from the committed tree:
#   tools/release.sh VERSION
# writes dist/VERSION/ with
#   parking-dice_VERSION_amd64.deb, parking-dice_VERSION_arm64.deb
#                                   Debian 12 and 13, Ubuntu, Raspberry Pi OS
#   parking-dice-VERSION-x64.msi, parking-dice-VERSION-x64.zip   Windows
#   parking-dice-VERSION-web.zip    the folder a web server serves (Chromebooks,
#                                   iPads)
#   guide.pdf, problem-handout.pdf, record-sheet.pdf, paper-car-park.pdf,
#   class-tally.xlsx                the teacher's guide and the class's pages
#   release-notes.ja.md, release-notes.en.md
#   SHA256SUMS
# VERSION must be the newest entry of debian/changelog, where the version is
# set (dch -v VERSION, with docs/release-notes/VERSION.ja.md and .en.md
# beside it), and committed. Each route is the one a developer runs alone
# (tools/cross-*.sh), with its checks, reusing its Qt build; the amd64 package
# is built as README says, and is installed and tested on Debian 13 too
# (tools/debian13.sh). Then every file is checked to carry VERSION
# (tools/release_check.py). Run as root on Debian 12 (amd64); most of two
# hours the first time (Qt for Windows and for the web), about 15 minutes
# after.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
source tools/deps.sh
version=${1:?VERSION, as the newest entry of debian/changelog gives it}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
phase() { echo "== $1 ($(((SECONDS - start) / 60)) min so far)"; }
start=$SECONDS

[ "$(id -u)" -eq 0 ] || fail "needs root: run sudo $0 $version"
ensure_packages "${package_packages[@]}" zip python3-pefile msitools poppler-utils
changelog=$(dpkg-parsechangelog -S Version)
[ "$changelog" = "$version" ] ||
    fail "debian/changelog is at $changelog: set the version there first (dch -v $version), commit, run again"
git diff --quiet HEAD -- || fail "the tree has uncommitted changes; every route builds the committed tree"
for language in ja en; do
    [ -s "docs/release-notes/$version.$language.md" ] || fail "no docs/release-notes/$version.$language.md"
done
/usr/bin/python3 tools/release_check.py --sources . || fail "the tree's versions disagree"

out=$here/dist/$version
part=$out.part
rm -rf "$part"
mkdir -p "$part"
scratch=$(mktemp -d /tmp/parking-release.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

phase "the Debian package for amd64, with the guide and the class's pages"
mkdir "$scratch/src"
git archive HEAD | tar -x -C "$scratch/src"
(cd "$scratch/src" && apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq ./ >/dev/null &&
    DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >"$scratch/amd64.log" 2>&1) ||
    { tail -n 40 "$scratch/amd64.log" >&2; fail "the amd64 package did not build"; }
cp "$scratch/parking-dice_${version}_amd64.deb" "$part/"
dpkg-deb -x "$part/parking-dice_${version}_amd64.deb" "$scratch/amd64"
for file in guide.pdf problem-handout.pdf record-sheet.pdf paper-car-park.pdf class-tally.xlsx; do
    cp "$scratch/amd64/usr/share/doc/parking-dice/$file" "$part/"
done

phase "the amd64 package on Debian 13"
tools/debian13.sh "$part/parking-dice_${version}_amd64.deb"

phase "the Debian package for arm64 (tools/cross-arm64.sh)"
tools/cross-arm64.sh
cp "build/arm64/parking-dice_${version}_arm64.deb" "$part/"

phase "Windows (tools/cross-windows.sh)"
tools/cross-windows.sh
cp "build/windows/parking-dice-$version-x64.msi" "build/windows/parking-dice-$version-x64.zip" "$part/"

phase "the web (tools/cross-web.sh)"
tools/cross-web.sh
mkdir "$scratch/web"
cp -r build/web "$scratch/web/parking-dice-$version-web"
(cd "$scratch/web" && zip -qrX "$part/parking-dice-$version-web.zip" "parking-dice-$version-web")

phase "release notes, checksums, and the version of every file"
cp "docs/release-notes/$version.ja.md" "$part/release-notes.ja.md"
cp "docs/release-notes/$version.en.md" "$part/release-notes.en.md"
(cd "$part" && sha256sum -- * >SHA256SUMS && sha256sum --quiet -c SHA256SUMS)
/usr/bin/python3 tools/release_check.py "$version" "$part"/* || fail "the release's files disagree on the version"
rm -rf "$out"
mv "$part" "$out"
ls -l "$out"
echo "release $version: dist/$version, in $(((SECONDS - start) / 60)) min"
