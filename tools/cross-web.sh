#!/usr/bin/env bash
# Builds the program for the browser (WebAssembly) from the committed tree and
# writes build/web/: the folder a web server serves as it stands (the page,
# the program's .js and .wasm, Qt's loader, the cues, the icons, a web app
# manifest and a service worker that keeps the files for use offline). Then
# plays the round in Chromium and WebKit beside the Linux build
# (tests/e2e/web.sh).
#
# Run as root on a Debian 12 machine. The web build is made in a Debian 13
# root (mmdebstrap), with Debian 13's emscripten and Qt 6.8 for the web built
# there from Debian 13's own qt6-base sources: that Qt reads the program's
# controls to a screen reader and runs the page lighter. The desktop builds
# stay on this machine's Qt; the same sources build against both.
#
# Kept and reused while they are there:
#   build/web-root, or $PARKING_WEB_ROOT: the Debian 13 root (about 2 minutes)
#   build/qt-web, or $PARKING_WEB_QT: Qt for the web (Core, Gui, Widgets;
#     static, no threads; about 25 minutes on 2 cores)
# `tools/cross-web.sh qt` makes only these two; `tools/cross-web.sh build` stops
# once build/web/ is written, before the round.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
source tools/deps.sh
[ "$(id -u)" -eq 0 ] || { echo "Needs root (mmdebstrap, chroot): run sudo $0" >&2; exit 1; }

root=${PARKING_WEB_ROOT:-$here/build/web-root}
qt=${PARKING_WEB_QT:-$here/build/qt-web}
out=$here/build/web

phase() { echo "== $1 ($((SECONDS - phase_start)) s so far)"; }
phase_start=$SECONDS

ensure_build_deps
ensure_packages "${display_packages[@]}" mmdebstrap git chromium chromium-driver webkit2gtk-driver python3-selenium \
    pulseaudio pulseaudio-utils sox faketime dbus at-spi2-core python3-pyatspi

# What the web build needs of Debian 13: emscripten, its Qt as the host Qt
# (moc, rcc, uic; and its desktop Qt for the tools that make the cues and
# icons), the font the page carries and the subsetter that cuts it down.
root_packages=ca-certificates,git,emscripten,qt6-base-dev,qt6-base-dev-tools,qt6-base-private-dev,ninja-build
root_packages+=,cmake,build-essential,dpkg-dev,pkgconf,libsndfile1-dev,libpulse-dev,python3-fonttools
root_packages+=,fonts-ipafont-gothic
make_root() {
    [ -f "$root/.complete" ] && { echo "Debian 13 root: reusing $root"; return 0; }
    phase "making a Debian 13 root in $root"
    rm -rf "$root"
    mkdir -p "$root"
    mmdebstrap --variant=apt --include="$root_packages" trixie "$root" \
        "deb http://deb.debian.org/debian trixie main" \
        "deb-src http://deb.debian.org/debian trixie main" \
        "deb http://deb.debian.org/debian trixie-updates main" \
        "deb http://deb.debian.org/debian-security trixie-security main" >"$root.log" 2>&1 ||
        { tail -n 30 "$root.log" >&2; echo "FAIL: no Debian 13 root" >&2; exit 1; }
    touch "$root/.complete"
}

# The root's mounts: its own /proc and /dev, Qt for the web at /qt (its
# prefix, wherever the cache lies), and a scratch folder at /work.
scratch=$(mktemp -d /tmp/parking-web.XXXXXX)
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap unmount_all EXIT
bind() {
    mkdir -p "$2"
    mount --rbind "$1" "$2"
    mount --make-rslave "$2"
    mounted+=("$2")
}
enter_root() {
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mounted+=("$root/proc")
    bind /dev "$root/dev"
    mkdir -p "$qt"
    bind "$qt" "$root/qt"
    bind "$scratch" "$root/work"
}
# in_root COMMAND...: runs bash -c COMMAND in the root, with Debian 13's own
# node for emscripten; its optimiser finds Debian's acorn through NODE_PATH.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        NODE_PATH=/usr/share/nodejs EMSDK=/root/emsdk bash -euo pipefail -c "$1"
}

# Qt's configure insists on an emsdk folder: one whose .emscripten names its
# upstream/emscripten, which here leads to Debian's emscripten.
make_emsdk() {
    in_root '
        emsdk=/root/emsdk
        mkdir -p $emsdk/upstream/emscripten
        echo "EMSCRIPTEN_ROOT = emsdk_path + '\''/upstream/emscripten'\''" >$emsdk/.emscripten
        for entry in /usr/share/emscripten/*; do ln -sfn "$entry" $emsdk/upstream/emscripten/; done
        for tool in emcc em++; do
            rm -f $emsdk/upstream/emscripten/$tool
            printf "#!/bin/sh\nexec /usr/bin/%s \"\$@\"\n" $tool >$emsdk/upstream/emscripten/$tool
            chmod +x $emsdk/upstream/emscripten/$tool
        done'
}

# Qt's Core, Gui and Widgets with the web platform plugin, static and without
# threads (a page needs no special server headers then), optimised for size
# and without what the program never uses, against Debian 13's Qt as the host
# Qt. The platform plugin carries two DejaVu faces for pages without fonts of
# their own; this page carries its own, so they are cut down to ASCII, which
# saves the download half a megabyte.
build_qt() {
    [ -f "$qt/.complete" ] && { echo "Qt for the web: reusing $qt"; return 0; }
    phase "fetching Debian 13's qt6-base sources"
    in_root '
        rm -rf /root/qt-work && mkdir -p /root/qt-work && cd /root/qt-work
        apt-get update -qq
        apt-get source -qq qt6-base 2>&1 | grep -v "^W: Download is performed unsandboxed" || true
        cd qt6-base-*/src/3rdparty/wasm
        for face in DejaVuSans DejaVuSansMono; do
            python3 -m fontTools.subset $face.ttf --unicodes=U+0020-007E --output-file=$face.cut.ttf
            mv $face.cut.ttf $face.ttf
        done'
    phase "configuring Qt for the web (log in $root/root/qt-work/configure.log)"
    in_root '
        cd /root/qt-work
        nice -n 19 cmake -S qt6-base-*/ -B build -G Ninja -Wno-dev \
            -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
            -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/qt \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF -DFEATURE_optimize_size=ON \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
            -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
            -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
            -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF \
            -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF -DFEATURE_movie=OFF \
            >configure.log 2>&1' ||
        { tail -n 30 "$root/root/qt-work/configure.log" >&2; echo "FAIL: Qt for the web did not configure" >&2; exit 1; }
    phase "building Qt for the web (about 25 minutes on 2 cores; log in $root/root/qt-work/build.log)"
    in_root 'cd /root/qt-work && nice -n 19 cmake --build build -j"$(nproc)" >build.log 2>&1' ||
        { tail -n 30 "$root/root/qt-work/build.log" >&2; echo "FAIL: Qt for the web did not build" >&2; exit 1; }
    in_root 'cd /root/qt-work && cmake --install build >install.log && rm -rf build'
    touch "$qt/.complete"
}

make_root
enter_root
make_emsdk
build_qt
[ "${1:-}" = qt ] && exit 0

mkdir -p "$scratch/src"
git archive HEAD | tar -x -C "$scratch/src"

# The tools that make the cues and the icons, for the Debian 13 root itself.
phase "the cues and icons, by the program's tools built on Debian 13's Qt"
in_root 'cmake -S /work/src -B /work/host -G Ninja -DCMAKE_BUILD_TYPE=Release >/work/host.log 2>&1 &&
         nice -n 10 cmake --build /work/host --target make_cue make_icons >>/work/host.log 2>&1' ||
    { tail -n 40 "$scratch/host.log" >&2; echo "FAIL: the tools did not build on Debian 13" >&2; exit 1; }

phase "the program for the web, from the committed tree"
in_root '/qt/bin/qt-cmake -S /work/src -B /work/build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
             -DPARKING_HOST_TOOLS=/work/host >/work/configure.log 2>&1' ||
    { cat "$scratch/configure.log" >&2; exit 1; }
in_root 'nice -n 10 cmake --build /work/build -j"$(nproc)" >/work/build.log 2>&1' ||
    { tail -n 40 "$scratch/build.log" >&2; echo "FAIL: the web build did not build" >&2; exit 1; }
in_root 'cmake --install /work/build --prefix /work/web >/dev/null'
rm -rf "$out"
mkdir -p "$(dirname "$out")"
cp -r "$scratch/web" "$out"

# What a pupil's device downloads, as it lies and as a web server sends it
# compressed (gzip -9, as a server set to compress does at best; brotli, as
# most https hosts send it).
ensure_packages brotli
total=0 packed=0 brotli=0
while read -r file; do
    total=$((total + $(stat -c %s "$file")))
    packed=$((packed + $(gzip -9 -c "$file" | wc -c)))
    brotli=$((brotli + $(brotli -c -q 11 "$file" | wc -c)))
done < <(find "$out" -type f)
echo "build/web: $(find "$out" -type f | wc -l) files, $((total / 1024)) KiB," \
    "$((packed / 1024)) KiB compressed (gzip -9), $((brotli / 1024)) KiB (brotli)"
ls -l "$out"
[ "$packed" -le 4000000 ] || { echo "FAIL: the page downloads more than 4 MB compressed" >&2; exit 1; }
[ "${1:-}" = build ] && exit 0

# The Linux build is the round's reference; its layout table says where the
# round clicks.
phase "the Linux build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice -n 10 cmake --build build -j"$(nproc)" --target parking-dice layout_table >/dev/null

phase "a round in Chromium and in WebKit beside the Linux build"
mkdir -p "$out.round"
WEB=$out KEEP="$out.round" tests/e2e/with_display.sh "$here/build/bin/parking-dice" tests/e2e/web.sh
phase "done"
