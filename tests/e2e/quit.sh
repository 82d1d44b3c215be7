# The quit question: No keeps the program and gives the keyboard back to the
# main window, Yes (the default, Enter) ends it with the help window.
source "$(dirname "$0")/lib.sh"
start_program

click Command21 # HELP
seen_within 10000 'ヘルプ' || fail "HELP opened no window"

click Command3 # 終了
seen_within 10000 '^ソラミネの実験$' || fail "no quit question"
xdotool key Escape
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the program ended on No"
[ -z "$(xdotool search --onlyvisible --name '^ソラミネの実験$' || true)" ] || fail "the question stayed up after No"

# The keyboard is back on the main window.
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the main window did not get the keyboard back after No"

quit_exits_within 4 "with the help window open"
[ -z "$(xdotool search --onlyvisible --name 'ヘルプ' || true)" ] || fail "the help window outlived the program"
echo "quit: ok"
