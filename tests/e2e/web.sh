# The web build (the folder WEB) in real browsers beside the Linux build, on
# one X server, served by a web server on 127.0.0.1. The same round as on
# Linux (round.py) is played with real input events (web_round.py) in Debian's
# Chromium, headless, with the mouse on a Chromebook's page (1366 x 625) and
# with a finger's taps on an iPad's in portrait (768 x 954), and in WebKit
# (WebKitGTK's MiniBrowser on the X server) on an iPad's in landscape
# (1024 x 698); each step's client area must show the pictures and the
# control places of the Linux build's. Then web_checks.py's checks: the die's
# pace, every page size and zoom, a screen reader's pass, the page offline,
# and HELP's cue, played by Chromium on the X server, heard whole through a
# PulseAudio null sink.
#   WEB=FOLDER with_display.sh LINUX_PROGRAM tests/e2e/web.sh
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
# Both builds read the frozen wall clock as local time: the same zone for both.
export TZ=UTC
took() { echo "$1: $((SECONDS - since)) s"; since=$SECONDS; }
since=$SECONDS

round_options=(--names "$SCRATCH/linux-names")
play clicks "$SCRATCH/linux"
round_options=()
took "the round on the Linux build"

for engine in chromium:1366x625 chromium-touch:768x954 webkit:1024x698; do
    name=${engine%%:*}
    /usr/bin/python3 "$here/web_round.py" "$name" "${engine#*:}" "$WEB" "$SCRATCH/layout" "$face" "$SCRATCH/$name" ||
        fail "the round in $name"
    compare_rounds "$SCRATCH/linux" "$SCRATCH/$name"
    took "the round in $name"
done

web_check() { # CHECK WHAT ARGUMENT...
    /usr/bin/python3 "$here/web_checks.py" "$1" "$WEB" "${@:3}" || fail "$2"
    took "$2"
}
web_check pace "the die's pace" "$SCRATCH/layout"
web_check sizes "the pages a pupil's device gives" "$SCRATCH/layout"
web_check reader "a screen reader's pass" "$SCRATCH/linux-names"
web_check offline "the page offline"

start_sound_server
record_start "$SCRATCH/recorded.wav"
web_check cue "HELP's cue in Chromium" "$SCRATCH/layout"
record_stop
check_whole "$WEB/sounds/pinpon.wav" "HELP's cue in Chromium"
[ -n "${KEEP:-}" ] && cp -r "$SCRATCH"/{linux,chromium,chromium-touch,webkit} "$KEEP/"
echo "web: ok, rolled $face"
