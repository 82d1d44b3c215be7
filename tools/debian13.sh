#!/usr/bin/env bash
# Installs the Debian package built on Debian 12 in a clean Debian 13 root and
# runs its autopkgtests there: the program built against Debian 12's Qt 6.4
# on Debian 13's Qt 6.8, started on an X server, answered No and Yes, and its
# installed files (desktop entry, AppStream metadata, manual pages) checked.
#   tools/debian13.sh parking-dice_VERSION_amd64.deb
# The tests are those of the committed tree. Needs root (mmdebstrap, chroot).
# The root (essential packages, apt, CA certificates) is kept in
# build/debian13-root.tar, or $PARKING_DEBIAN13_TAR, and unpacked afresh for
# each run; what the package and its tests need comes from Debian 13's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
source tools/deps.sh
deb=$(realpath "${1:?the package: parking-dice_VERSION_amd64.deb}")
[ "$(id -u)" -eq 0 ] || { echo "Needs root: run sudo $0 $*" >&2; exit 1; }
ensure_packages mmdebstrap

tarball=${PARKING_DEBIAN13_TAR:-$here/build/debian13-root.tar}
if [ ! -s "$tarball" ]; then
    mkdir -p "$(dirname "$tarball")"
    mmdebstrap --variant=apt --format=tar --include=ca-certificates trixie "$tarball.part" \
        "deb http://deb.debian.org/debian trixie main" \
        "deb http://deb.debian.org/debian trixie-updates main" \
        "deb http://deb.debian.org/debian-security trixie-security main"
    mv "$tarball.part" "$tarball"
fi

unpack_root "$tarball" parking-debian13
mkdir "$root/src"
git archive HEAD | tar -x -C "$root/src"
cp "$deb" "$root/"

echo "== $(basename "$deb") on Debian $(cat "$root/etc/debian_version") ($root)"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c '
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
    apt-get install -y -qq --no-install-recommends "/$0" >/dev/null
    echo "installed: $(dpkg-query -W -f="\${Package} \${Version}" parking-dice), with Qt $(dpkg-query -W -f="\${Version}" libqt6widgets6)"
    autopkgtest --no-built-binaries "/$0" /src/ -- null >/autopkgtest.log 2>&1 || { tail -n 60 /autopkgtest.log; exit 1; }
    sed -n "/@@@@ summary/,\$p" /autopkgtest.log | grep -E "^[a-z0-9-]+ +(PASS|FAIL|SKIP|FLAKY)"' "$(basename "$deb")"
echo "== Debian 13: installed and its autopkgtests passed"
