# The round (round.py) on the program on an X server, with real clicks and
# keys: each step as a pupil plays it and what it shows, the window where the
# program puts it, the keyboard back on the main window after いいえ, and the
# program's end on はい with the help window open.
source "$(dirname "$0")/lib.sh"
play clicks "$SCRATCH/round"
echo "round: ok, rolled $face"
