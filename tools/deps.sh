# Installs the Debian packages the program and its tests need; sourced by
# run.sh, test.sh and bench/run.sh from the top of the sources.

# What building needs is debian/control's Build-Depends alone (ensure_build_deps).
display_packages=(xvfb xdotool imagemagick)
test_packages=(dbus pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber sox at-spi2-core python3-pyatspi
    orca speech-dispatcher zenity procps weston qt6-wayland faketime poppler-utils openbox x11-utils x11-xserver-utils
    python3-openpyxl libreoffice-calc-nogui)
# The packaging stage's tools.
package_packages=(git dpkg-dev reuse lintian autopkgtest groff-base man-db appstream desktop-file-utils)

# apt_install WHAT ARGUMENT...: runs apt-get ARGUMENT... as root after an
# update, or prints the command for a user to run and ends.
apt_install() {
    local what=$1
    shift
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing $what. Install them with:" >&2
        echo "  (cd '$PWD' && sudo apt-get $*)" >&2
        exit 1
    fi
    echo "Installing $what"
    # Wait for another install that holds the package lock rather than fail.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" >/dev/null
}

# ensure_build_deps: installs debian/control's build dependencies unless
# dpkg-checkbuilddeps finds them all; run from the top of the sources.
ensure_build_deps() {
    command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps 2>/dev/null && return 0
    apt_install "the build dependencies of debian/control" build-dep --no-install-recommends ./
}

# ensure_packages NAME...: installs whichever of them are missing.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    apt_install "${missing[*]}" install --no-install-recommends "${missing[@]}"
}

# add_deb_src: Debian's sources for the packages installed from this
# machine's archive, a deb-src entry beside each deb one (cross-windows.sh
# builds Qt from them).
add_deb_src() {
    local list=/etc/apt/sources.list.d
    grep -qsr '^Types:.*deb-src' "$list" && return 0
    grep -qs '^deb-src ' /etc/apt/sources.list "$list"/*.list && return 0
    [ "$(id -u)" -eq 0 ] || { echo "Needs root to add a deb-src entry" >&2; exit 1; }
    if [ -f "$list/debian.sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$list/debian.sources" >"$list/parking-dice-src.sources"
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$list/parking-dice-src.list"
    fi
    apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# unpack_root TARBALL NAME: a fresh root from TARBALL (made by mmdebstrap) in
# /var/tmp, set in $root, with what every installed system has and
# mmdebstrap leaves out (the name server, /etc/hosts with localhost, where
# WebDriver's clients reach their driver), its own /proc and slaves of the
# machine's /sys and /dev (unmounting them there leaves the machine's alone).
# At exit it is unmounted (/qt too, where a route's Qt was bound) and removed.
unpack_root() {
    root=$(mktemp -d "/var/tmp/$2.XXXXXX")
    trap 'umount -R "$root/proc" "$root/sys" "$root/dev" "$root/qt" 2>/dev/null || true
          if findmnt -R "$root" >/dev/null 2>&1; then echo "still mounted under $root; left in place" >&2
          else rm -rf "$root"; fi' EXIT
    tar -x -C "$root" -f "$1"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    cp /etc/hosts "$root/etc/hosts"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --make-rslave "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
}
