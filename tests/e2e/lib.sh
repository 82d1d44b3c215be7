# Helpers for the end-to-end tests: start the built program, read the screen,
# click with the real mouse. Sourced by each test; DISPLAY, PROGRAM and SCRATCH
# come from with_display.sh.
set -euo pipefail

# Where the main window's client area opens on the screen.
origin_x=257 origin_y=99

fail() {
    echo "FAIL: $*" >&2
    [ -s "${SCRATCH:-}/program.log" ] && { echo "-- the program said:" >&2; tail -n 60 "$SCRATCH/program.log" >&2; }
    exit 1
}

# start_program [DIR]: starts the program in DIR (default: a scratch folder)
# and waits until its main window is mapped. Sets program_pid and window.
# The layout is read first, so that no timed click waits for it.
start_program() {
    local dir=${1:-$SCRATCH/cwd}
    layout_file >/dev/null
    mkdir -p "$dir"
    (cd "$dir" && exec "$PROGRAM") >"$SCRATCH/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '簡単なソラミネとシミュレーション' | head -n 1) ||
        fail "the main window did not appear"
    sleep 0.3 # first paint
}

# end PID [SIGNAL]: the process ends (by SIGNAL, TERM unless given) and is waited for.
end() {
    kill -"${2:-TERM}" "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
stop_program() { end "$program_pid"; }

shot() { import -window root "$SCRATCH/shot.png"; }

# colour FILE X Y: the colour of a pixel of a picture, as rrggbb.
colour() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'; }

# part FILE X Y W H: a fingerprint of part of a picture.
part() { convert "$1" -crop "${4}x${5}+$2+$3" -depth 8 rgb:- | md5sum | cut -c1-32; }

# pixel X Y, region X Y W H: the same of the last shot, in window coordinates.
pixel() { colour "$SCRATCH/shot.png" $((origin_x + $1)) $((origin_y + $2)); }
region() { part "$SCRATCH/shot.png" $((origin_x + $1)) $((origin_y + $2)) "$3" "$4"; }

expect_pixel() { # X Y COLOUR WHAT
    local seen
    seen=$(pixel "$1" "$2")
    [ "$seen" = "$3" ] || fail "$4: pixel ($1, $2) is $seen, not $3"
}

click_at() { # X Y, window coordinates
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.15
}

# The main window's controls by name, as the program's own layout places them:
# layout_table (built with the tests; for an installed program, that of a
# build of these sources) prints NAME LEFT TOP WIDTH HEIGHT in pixels.
# layout_file: prints the path of that table, written once a test.
sources=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scale=1 # screen pixels a window pixel
layout_file() {
    local tool
    for tool in "${PARKING_LAYOUT_TABLE:-}" "$(dirname "${PROGRAM:-.}")/../tests/layout_table" \
        "$sources"/obj-*/tests/layout_table "$sources/build/tests/layout_table"; do
        [ -s "$SCRATCH/layout" ] || { [ -x "$tool" ] && "$tool" >"$SCRATCH/layout"; } || continue
        echo "$SCRATCH/layout"
        return
    done
    fail "no layout_table: build the tests first"
}

# place NAME: "LEFT TOP WIDTH HEIGHT" of control NAME.
place() {
    local found
    found=$(awk -v name="$1" '$1 == name {print $2, $3, $4, $5}' "$(layout_file)")
    [ -n "$found" ] || fail "no control named $1"
    echo "$found"
}

# click NAME: a real click on control NAME, across its middle and a quarter
# down: the help window, when open, covers the lower half of the top bar.
click() {
    local found x y w h
    found=$(place "$1") || exit 1
    read -r x y w h <<<"$found"
    click_at $(((x + w / 2) * scale)) $(((y + h / 4) * scale))
}

# click_help NAME: a real click on the middle of control NAME of the help
# window (Form2.NAME in the layout), wherever the window is on the screen;
# false where no help window is open.
click_help() {
    local help found x y w h X Y
    help=$(xdotool search --onlyvisible --name 'ヘルプ' | head -n 1) || return 1
    eval "$(xdotool getwindowgeometry --shell "$help" | grep -E '^[XY]=')"
    found=$(place "Form2.$1") || exit 1
    read -r x y w h <<<"$found"
    xdotool mousemove $((X + (x + w / 2) * scale)) $((Y + (y + h / 2) * scale)) click 1
    sleep 0.15
}

# start_sound_server [MODULE...]: a sound server of this test's own with a
# null sink as its default output and any further modules, ended when the
# test ends. SOUND_SERVER=pipewire starts PipeWire with its PulseAudio server
# instead (further modules are PulseAudio's own and not loaded there); called
# again after the PulseAudio server ($pulse) was killed, it starts a new one.
start_sound_server() {
    if [ "${SOUND_SERVER:-pulseaudio}" = pipewire ]; then
        if [ -z "${graph:-}" ] || ! kill -0 "$graph" 2>/dev/null; then
            pipewire >"$SCRATCH/pipewire.log" 2>&1 &
            graph=$!
            within 5000 test -S "$XDG_RUNTIME_DIR/pipewire-0" || true
            wireplumber >"$SCRATCH/wireplumber.log" 2>&1 &
            session=$!
        fi
        pipewire-pulse >"$SCRATCH/pulse.log" 2>&1 &
        pulse=$!
    else
        local extra=() module
        for module in "$@"; do extra+=(--load="$module"); done
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --log-target=stderr \
            --load=module-native-protocol-unix --load="module-null-sink sink_name=test_null" \
            "${extra[@]}" \
            >"$SCRATCH/pulse.log" 2>&1 &
        pulse=$!
    fi
    trap 'kill "$pulse" ${graph:-} ${session:-} 2>/dev/null || true' EXIT
    within 5000 pactl info || fail "the sound server did not start: $(cat "$SCRATCH/pulse.log")"
    if [ "${SOUND_SERVER:-pulseaudio}" = pipewire ] && ! pactl list sinks short | grep -q test_null; then
        pactl load-module module-null-sink sink_name=test_null >/dev/null
    fi
    within 5000 pactl set-default-sink test_null || true
}

# heard_seconds FILE: length of the sound in FILE, silence trimmed at both ends.
heard_seconds() {
    sox "$1" -c 1 "$SCRATCH/trimmed.wav" silence 1 0.002 1% reverse silence 1 0.002 1% reverse 2>/dev/null
    soxi -D "$SCRATCH/trimmed.wav" 2>/dev/null || echo 0
}

# record_start FILE: records what the null sink plays. A silent stream keeps
# the sink busy meanwhile: an idle null sink's monitor delivers nothing, and
# the first stream on it starts late. Returns once samples arrive.
record_start() {
    recording=$1
    rm -f "$recording" # an earlier recording's size would pass for this one's start
    pacat --playback --raw --format=s16le --rate=48000 --channels=2 /dev/zero &
    silence=$!
    parecord --latency-msec=20 --device=test_null.monitor --file-format=wav "$recording" &
    recorder=$!
    within 3000 eval '[ "$(stat -c %s "$recording")" -gt 20000 ]' || fail "the recording did not start"
}

record_stop() {
    end "$recorder" INT
    end "$silence"
}

# The program's own chime, as built.
chime="$(dirname "${PROGRAM:-.}")/../share/parking-dice/sounds/pinpon.wav"

# help_is_heard WHAT: a press of HELP in the running program sounds the chime
# whole; the help window is closed again.
help_is_heard() {
    ! xdotool search --onlyvisible --name 'ヘルプ' >/dev/null || fail "the help window is open already: $1"
    record_start "$SCRATCH/recorded.wav"
    click Command21
    seen_within 1000 'ヘルプ' || fail "HELP opened no window: $1"
    sleep 1.2
    record_stop
    check_whole "$chime" "$1"
    xdotool key space
    sleep 0.2
}

check_whole() { # FILE WHAT [RECORDING]: RECORDING (recorded.wav) holds FILE's sound whole
    local expected heard
    expected=$(heard_seconds "$1")
    heard=$(heard_seconds "${3:-$SCRATCH/recorded.wav}")
    echo "$2: file $expected s, heard $heard s"
    awk -v e="$expected" -v h="$heard" 'BEGIN { exit !(e > 0.1 && h > 0 && (h - e < 0.03 && e - h < 0.03)) }' ||
        fail "$2 was heard for $heard s, not the file's $expected s"
}

# within MILLISECONDS COMMAND...: COMMAND succeeds in time, tried every 50 ms,
# its output dropped.
within() {
    local deadline=$(($(date +%s%N) + $1 * 1000000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# seen_within MILLISECONDS PATTERN: a visible window whose name matches
# appears in time (xdotool's own --sync polls too slowly).
seen_within() { within "$1" xdotool search --onlyvisible --name "$2"; }

# ended: the program no longer runs.
ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# still_answers WHAT: the program runs, and a roll moves the die within five
# seconds (a program busy with a storm of clicks still draws it by then; a
# frozen window never does).
still_answers() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $1"
    shot
    local before
    before=$(region $(place Image1))
    click Command4 # roll
    within 5000 eval 'shot; [ "$(region $(place Image1))" != "$before" ]' || fail "the die does not run: $1"
    click Command1 # stop
}

# help_appears WHAT: HELP opens its window within a second of the press, and
# Space on its focused close button closes it again.
help_appears() {
    click Command21
    seen_within 1000 'ヘルプ' || fail "HELP's window took more than a second: $1"
    sleep 0.2
    xdotool key space
    sleep 0.2
}

# quit_answered_no WHAT: quit asks its question within a second; Escape
# answers No.
quit_answered_no() {
    click Command3
    seen_within 1000 '^ソラミネの実験$' || fail "no quit question: $1"
    xdotool key Escape
    sleep 0.2
}

# quit_exits_within SECONDS WHAT: quit answered Yes ends the program in time
# and with status 0.
quit_exits_within() {
    click Command3
    seen_within 1000 '^ソラミネの実験$' || fail "no quit question: $2"
    local start=$(date +%s%N)
    xdotool key Return
    within $(($1 * 1000)) ended || fail "still running $1 s after Yes: $2"
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "ended with status $status after Yes: $2"
    echo "quit after Yes: $((($(date +%s%N) - start) / 1000000)) ms ($2)"
}

# no_sanitizer_report WHAT: the program's output holds no report of the
# address, leak or undefined-behaviour sanitizers (of a build with them).
no_sanitizer_report() {
    ! grep -q -E 'Sanitizer|runtime error:' "$SCRATCH/program.log" ||
        fail "$1: a sanitizer reported"$'\n'"$(grep -m 5 -A 12 -E 'Sanitizer|runtime error:' "$SCRATCH/program.log")"
}

# play MODE FOLDER [COMMAND...]: the round (round.py) played by same_steps.py
# in MODE (clicks, x11 or wayland) on the program, or on COMMAND, its pictures
# kept in FOLDER, with the driver's further options in round_options; the
# program must then end with status 0 within quit_seconds (4). Sets face.
# The die is seeded from the time of day at stop: every round sees one frozen
# wall clock, so all roll the same face. Timers run on the monotonic clock,
# which stays real.
play() {
    local mode=$1 folder=$2
    shift 2
    [ $# -gt 0 ] || set -- "$PROGRAM"
    layout_file >/dev/null
    mkdir -p "$SCRATCH/cwd" "$folder"
    (cd "$SCRATCH/cwd" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime -f '2026-12-09 10:00:00' "$@") \
        >"$SCRATCH/program.log" 2>&1 &
    program_pid=$!
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/same_steps.py" "$mode" "$folder" "$SCRATCH/layout" \
        ${round_options[@]+"${round_options[@]}"} | tee "$SCRATCH/round.log" || fail "the round ($mode, $*)"
    face=$(sed -n 's/.*: ok, rolled \([1-6]\)$/\1/p' "$SCRATCH/round.log")
    within $((${quit_seconds:-4} * 1000)) ended || fail "still running ${quit_seconds:-4} s after Yes ($mode, $*)"
    wait "$program_pid" || fail "ended with status $? ($mode, $*)"
}

# client_area PICTURE OUT: the main window's client area, at the top left of
# PICTURE, with the window's own background colour (taken left of the lines)
# made magenta, so that the pictures compare whatever grey the platform
# paints behind them.
client_area() {
    convert "$1" -crop "490x608+0+0" +repage -fill '#ff00ff' -opaque "#$(colour "$1" 2 300)" "$2"
}

# compare_rounds LINUX_FOLDER OTHER_FOLDER: the main window's client areas
# kept after each step of two rounds, alike on the pictures and the control
# places. The pictures, lines and walls, where no text is drawn: the die, both
# car parks with their cars, the lines above and below them and the road edges.
regions=("384 256 32 33" "76 356 90 168" "324 356 90 168" "8 294 473 5" "8 550 473 5" "24 518 193 5" "272 518 193 5")
compare_rounds() { # LINUX_FOLDER OTHER_FOLDER
    local step region linux other control steps
    steps=$(cd "$(dirname "${BASH_SOURCE[0]}")" && /usr/bin/python3 -c 'import round; print(*round.kept_steps())')
    for step in $steps; do
        client_area "$1/$step-main.ppm" "$SCRATCH/linux-$step.png"
        client_area "$2/$step-main.ppm" "$SCRATCH/other-$step.png"
        for region in "${regions[@]}"; do
            # shellcheck disable=SC2086
            [ "$(part "$SCRATCH/linux-$step.png" $region)" = "$(part "$SCRATCH/other-$step.png" $region)" ] ||
                fail "after $step, the part at X Y W H = $region differs from the Linux build's"
        done
    done
    echo "pictures as in the Linux build: ${#regions[@]} parts after each of the steps" $steps

    # Every control's place: the box of what is drawn around each button and boxed
    # label (in pixels of the layout), the same on both at the start.
    controls=("0 0 57 25" "376 0 57 25" "432 0 57 25" "72 256 145 33" "224 256 145 33" "48 328 25 25"
        "88 320 41 33" "296 328 25 25" "336 320 41 33" "128 0 233 25" "144 320 49 33" "392 320 49 33")
    for top in 472 424 376; do controls+=("32 $top 41 33" "168 $top 41 33" "280 $top 41 33" "416 $top 41 33"); done
    for top in 32 56 88 112 144 168 200 224; do controls+=("24 $top 121 25"); done
    drawn_box() { # FILE X Y W H: what is drawn in and 2 pixels around the rectangle
        convert "$1" -crop "$(($4 + 4))x$(($5 + 4))+$(($2 - 2))+$(($3 - 2))" +repage -bordercolor '#ff00ff' -border 1 \
            -format '%@' info:
    }
    for control in "${controls[@]}"; do
        # shellcheck disable=SC2086
        linux=$(drawn_box "$SCRATCH/linux-start.png" $control) other=$(drawn_box "$SCRATCH/other-start.png" $control)
        [ "$linux" = "$other" ] || fail "the control at X Y W H = $control is drawn in $other, on Linux in $linux"
    done
    echo "control places as in the Linux build: ${#controls[@]} controls"
}
