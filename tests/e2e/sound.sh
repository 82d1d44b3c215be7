# The cues are really heard: a sound server of our own with a null sink, whose
# monitor is recorded while HELP is pressed in the real program. The chime must
# arrive whole, within 30 ms of its file's length, also for a user's own file,
# and also when the program is held up while it plays (a busy machine).
source "$(dirname "$0")/lib.sh"

start_sound_server

# The program's own cue, found beside the program.
press_help_and_record "$SCRATCH/own"
check_whole "$(dirname "$PROGRAM")/../share/parking-dice/sounds/pinpon.wav" "the program's own chime"

# A user's file in the current folder, loud to its last sample.
mkdir -p "$SCRATCH/user"
sox -n -r 48000 -b 16 -c 2 "$SCRATCH/user/pinpon.wav" synth 0.3 sine 880 synth 0.3 sine 660 : synth 0.3 sine 660 vol 0.5
press_help_and_record "$SCRATCH/user"
check_whole "$SCRATCH/user/pinpon.wav" "a user's own chime"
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
