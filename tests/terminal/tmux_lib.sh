# Helpers for the end-to-end runs of orvane in private tmux servers; sourced
# by the end-to-end scripts of every test folder, which set ORVANE (the
# program) first.
#
# orvane empties the type-ahead after every key it reads, so a key sent
# before the program has taken the one before it is lost. Keys for orvane
# therefore go one at a time, each after the screen shows that the previous
# one took effect (key_then_wait, key_then_gone, key_then_change) or, for a
# key that shows nothing, after the program has read it and waits for the
# next (key_then_read).
#
# Every run gets a server of its own (tmux -L), started with escape-time 0,
# in a 100x30 pane, so the 80x25 screen is drawn from row 2, column 10.
# Every wait is bounded (a few seconds), so a fault fails a check instead of
# hanging the suite; the last server is killed on exit.
set -u
WORK=$(mktemp -d)
BASE="orvane-e2e-$$"
SERVERS=0
SOCKET="$BASE-0"
export TERM=xterm-256color
unset TMUX
failures=0

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

printf 'set -g escape-time 0\nset -g default-terminal tmux-256color\n' > "$WORK/tmux.conf"

new_server() { # command
    tmux -L "$SOCKET" kill-server 2>/dev/null
    SERVERS=$((SERVERS + 1))
    SOCKET="$BASE-$SERVERS"
    # A server left behind by a run that was killed may hold this name (the
    # process ids it is made of come round again): it is not this run's.
    tmux -L "$SOCKET" kill-server 2>/dev/null
    tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -s e2e -x 100 -y 30 "$1"
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

finish() {
    if [ $failures -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all checks of $(basename "$0") passed"
    exit 0
}

keys() { tmux -L "$SOCKET" send-keys -t e2e "$@"; }

# The pane as text, one line per row; screen_e with colours and attributes.
screen() { tmux -L "$SOCKET" capture-pane -p -t e2e 2>/dev/null; }
screen_e() { tmux -L "$SOCKET" capture-pane -p -e -t e2e 2>/dev/null; }

pane_format() { tmux -L "$SOCKET" display -p -t e2e "$1" 2>/dev/null; }

# Columns of the pane's lines, counted in characters (cut counts bytes).
columns() { # first [last] (1-based; without last, to the end of the line)
    if [ $# -gt 1 ]; then
        LC_ALL=C.UTF-8 sed -E "s/^.{0,$(($1 - 1))}//; s/^(.{0,$(($2 - $1 + 1))}).*/\\1/"
    else
        LC_ALL=C.UTF-8 sed -E "s/^.{0,$(($1 - 1))}//"
    fi
}

# The 80x25 screen drawn centred in the pane, trailing blanks trimmed.
centred_text() { screen | sed -n '3,27p' | columns 11 90 | sed 's/ *$//'; }

# Polls (at most 5 s) until the command succeeds.
wait_until() { # command...
    i=0
    while [ $i -lt 100 ]; do
        "$@" && return 0
        sleep 0.05
        i=$((i + 1))
    done
    return 1
}

# The pane with its colours and the cursor: what a key that took effect
# changes.
pane_state() { screen_e; pane_format '#{cursor_x},#{cursor_y},#{cursor_flag}'; }

# Sends one key, then waits until the pane shows the text.
key_then_wait() { # key expected-text
    keys "$1"
    wait_until shows "$2" || fail "after $1: \"$2\" not shown"
}

# Sends one key, then waits until the pane no longer shows the text.
key_then_gone() { # key text
    keys "$1"
    wait_until not_shows "$2" || fail "after $1: \"$2\" still shown"
}

# Sends each key in turn, each after the pane (text, colours or cursor)
# changed from what it was before the key: for keys that move a highlight or
# the cursor.
key_then_change() { # key...
    for key in "$@"; do
        pane_state > "$WORK/state.before"
        keys "$key"
        wait_until pane_differs "$WORK/state.before" || fail "after $key: nothing changed"
    done
}
pane_differs() { ! pane_state | cmp -s - "$1"; }

# True once orvane has ended (the pane runs something else, or nothing).
orvane_ended() { [ "$(pane_format '#{pane_current_command}')" != orvane ]; }

text_at() { screen | sed -n "$(($1 + 1))p" | columns "$(($2 + 1))" | grep -qF -- "$3"; }
shows() { screen | grep -qF -- "$1"; }
not_shows() { ! shows "$1"; }
top_rows_drawn() { screen | sed -n '1,2p' | grep -q '[^ ]'; }

# Waits until the pane shows the text at the row and column (0-based).
wait_for_text() { wait_until text_at "$1" "$2" "$3"; }
wait_for_file() { wait_until test -s "$1"; }

# What the program has read, from /proc: while it waits for a key it reads
# nothing but its terminal. 0 once it has ended.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$(cat "$WORK/pid" 2>/dev/null)/io" 2>/dev/null || echo 0; }
read_more_than() { now=$(bytes_read); [ "${now:-0}" -gt "${1:-0}" ]; }

# True while the program waits for a key: it sits in poll (system call 7 on
# x86-64) on its terminal alone, with the timeout of its key wait, longer
# than the 25 ms an Escape waits for the rest of a key. Elsewhere it is
# ppoll, whose timeout is a pointer: any wait on the terminal alone.
case $(uname -m) in
x86_64) POLL_CALL=7 ;;
*) POLL_CALL=73 ;;
esac
in_key_wait() {
    set -- $(cat "/proc/$(cat "$WORK/pid" 2>/dev/null)/syscall" 2>/dev/null)
    [ "${1:-}" = "$POLL_CALL" ] && [ "${3:-}" = 0x1 ] || return 1
    [ "$POLL_CALL" != 7 ] || [ "$((${4:-0}))" -ge 100 ]
}
read_and_waiting() { read_more_than "$1" && in_key_wait; }

# Sends one key that shows nothing, then waits until the program has read
# it and waits for the next one. What the key did is not on the pane yet:
# a sentinel key with an effect, sent next, shows it (its effect comes after).
type_text() { # text: each character a key, sent once the one before shows
    rest=$1
    while [ -n "$rest" ]; do
        tail=${rest#?}
        key_then_change "${rest%"$tail"}"
        rest=$tail
    done
}

key_then_read() { # key
    read=$(bytes_read)
    keys "$1"
    wait_until read_and_waiting "$read" || fail "after $1: the program did not read it and wait again"
}

screen_is() { screen_e | cmp -s - "$1"; }

# Waits until the pane shows everything the program drew: the program has
# finished drawing once it waits for a key, and a mark written to the pane's
# terminal after that (a pane title, which no screen shows) comes through
# tmux behind every byte the program wrote.
MARKS=0
pane_title_is() { [ "$(pane_format '#{pane_title}')" = "$1" ]; }
settle() {
    wait_until in_key_wait || { fail "the program did not come to wait for a key"; return 1; }
    MARKS=$((MARKS + 1))
    printf '\033]2;orvane-e2e-mark-%s\033\\' "$MARKS" > "$(pane_format '#{pane_tty}')"
    wait_until pane_title_is "orvane-e2e-mark-$MARKS" || { fail "the pane did not catch up"; return 1; }
}

# Starts orvane in a fresh pane; the pane's shell notes the process id, the
# exit status and the terminal modes after orvane ends, then prints AFTER.
start() { # [environment assignments]
    rm -f "$WORK/pid" "$WORK/rc" "$WORK/stty"
    new_server "sh -c 'echo \$\$ > $WORK/pid; exec env ${1:-} $ORVANE'; echo \$? > $WORK/rc.tmp; stty -a > $WORK/stty; mv $WORK/rc.tmp $WORK/rc; echo AFTER; sleep 60"
    wait_for_file "$WORK/pid" || fail "orvane did not start"
    wait_for_text 26 13 "ESC to Exit" || fail "no title screen"
}

# Brings the running program from the bar into a state: "bar" (nothing to
# do: the title screen under the bar), "menu" (the Driver pull-down open),
# "form" (the woofer form), "parts" (the F4 window's list) or "graph" (the
# Drivers graph). The text screen last shown before it is kept in
# $WORK/text.
enter_state() { # state
    case $1 in
    menu)
        key_then_wait d "Midrange"
        ;;
    parts)
        key_then_wait F4 "Woofer nominal impedance in ohms is"
        key_then_wait Enter "Midrange nominal impedance in ohms is"
        key_then_wait Enter "Tweeter nominal impedance in ohms is"
        key_then_wait Enter "Parts series (1=E6, 2=E12, 3=E24) is"
        key_then_wait Enter "any key continues"
        ;;
    form)
        key_then_wait d "Midrange"
        key_then_wait Enter "Woofer Data"
        ;;
    graph)
        key_then_wait g "off Axis"
        ;;
    esac
    settle
    centred_text > "$WORK/text"
    if [ "$1" = graph ]; then
        keys Enter
        wait_until top_rows_drawn || fail "graph: no graph drawn"
        settle
    fi
}

expect_restored() { # what ended it, expected status
    if ! wait_for_file "$WORK/rc"; then
        fail "$1: orvane did not end"
        return
    fi
    [ "$(cat "$WORK/rc")" = "$2" ] || fail "$1: exit status $(cat "$WORK/rc"), expected $2"
    grep -Eq '(^| )icanon( |$)' "$WORK/stty" || fail "$1: icanon not restored"
    grep -Eq '(^| )echo( |$)' "$WORK/stty" || fail "$1: echo not restored"
}

# The colours and attributes in force where the text first appears in the
# pane, as "foreground background attributes" ("d" for the default colour,
# "-" for no bold, blink or reverse), from the escape sequences of a capture.
sgr_at() { # text
    screen_e | awk -v mark="$1" '
    BEGIN { fg = "d"; bg = "d"; bold = ""; blink = ""; rev = "" }
    {
        line = $0
        at = index(line, mark)
        if (at > 0) line = substr(line, 1, at - 1)
        while (match(line, /\033\[[0-9;]*m/)) {
            n = split(substr(line, RSTART + 2, RLENGTH - 3), c, ";")
            line = substr(line, RSTART + RLENGTH)
            if (n == 0) { fg = "d"; bg = "d"; bold = blink = rev = "" }
            for (i = 1; i <= n; i++) {
                x = c[i] + 0
                if (x == 0) { fg = "d"; bg = "d"; bold = blink = rev = "" }
                else if (x == 38) { fg = c[i + 2]; i += 2 }
                else if (x == 48) { bg = c[i + 2]; i += 2 }
                else if (x == 39) fg = "d"
                else if (x == 49) bg = "d"
                else if (x >= 30 && x <= 37) fg = x - 30
                else if (x >= 90 && x <= 97) fg = x - 82
                else if (x >= 40 && x <= 47) bg = x - 40
                else if (x >= 100 && x <= 107) bg = x - 92
                else if (x == 1) bold = "b"
                else if (x == 22) bold = ""
                else if (x == 5) blink = "k"
                else if (x == 25) blink = ""
                else if (x == 7) rev = "r"
                else if (x == 27) rev = ""
            }
        }
        if (at > 0) {
            attrs = bold blink rev
            print fg, bg, (attrs == "" ? "-" : attrs)
            exit
        }
    }'
}
