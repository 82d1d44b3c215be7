#!/usr/bin/env bash
# Builds the Debian package and checks it (tests/package.sh), then builds the
# program and runs every test through CTest: widget tests on the offscreen
# platform, end-to-end tests on X servers that they start themselves.
# The widget tests run twice: first in a build with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking, where any report fails them,
# together with the end-to-end tests of sound faults that only such a build
# shows (a click storm, a frozen sound server), then with everything else in
# the ordinary build.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

# First, while only what debian/control names is installed for building: on a
# fresh machine this shows that its build dependencies are complete.
echo "== Debian package"
tests/package.sh

ensure_build_deps
ensure_packages "${display_packages[@]}" "${test_packages[@]}"
jobs=$(nproc)

echo "== Widget and sound-fault tests with sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPARKING_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
# The long random run is shorter, as the sanitizers make each event slower.
# Any report fails the test; a leak of Qt's own at exit, not the program's,
# is suppressed where the program is ended (tests/lsan.supp says which and
# why).
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    PARKING_EVENTS=20000 ctest --test-dir build-sanitize -L 'widget|sanitize' --output-on-failure -j"$jobs"

echo "== All tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
