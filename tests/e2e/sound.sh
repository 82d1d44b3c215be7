# The cues are really heard: a sound server of our own with a null sink, whose
# monitor is recorded while HELP is pressed in the real program. The chime must
# arrive whole, within 30 ms of its file's length, also for a user's own file,
# and also when the program is held up while it plays (a busy machine).
source "$(dirname "$0")/lib.sh"

start_sound_server

# The program's own cue, found beside the program.
start_program "$SCRATCH/own"
help_is_heard "the program's own chime"
stop_program

# A user's file in the current folder, loud to its last sample; copied over
# while the program runs by one of the same size, half of it silence at its end, it is
# heard as it is now at the next press.
mkdir -p "$SCRATCH/user"
sox -n -r 48000 -b 16 -c 2 "$SCRATCH/user/pinpon.wav" synth 0.3 sine 880 synth 0.3 sine 660 : synth 0.3 sine 660 vol 0.5
start_program "$SCRATCH/user"
chime=$SCRATCH/user/pinpon.wav help_is_heard "a user's own chime"
sox -n -r 48000 -b 16 -c 2 "$SCRATCH/new.wav" synth 0.3 sine 523 pad 0 0.3
[ "$(stat -c %s "$SCRATCH/new.wav")" = "$(stat -c %s "$SCRATCH/user/pinpon.wav")" ] || fail "the new chime's size differs"
cp "$SCRATCH/new.wav" "$SCRATCH/user/pinpon.wav"
chime=$SCRATCH/user/pinpon.wav help_is_heard "the user's chime, copied over"
stop_program
# The program held up for 0.3 s just after the chime starts, as on a machine
# busy with something else: the server already has the whole cue.
start_program "$SCRATCH/own"
record_start "$SCRATCH/recorded.wav"
click Command21 # HELP
sleep 0.1
kill -STOP "$program_pid"
sleep 0.3
kill -CONT "$program_pid"
sleep 1.2
record_stop
stop_program
check_whole "$chime" "the chime while the program was held up"
echo "sound: ok"
