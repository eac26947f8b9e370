# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # x11session.sh, sourced first, sets x11_dir
# Sourced after x11session.sh and form1.sh. The screen reader Orca in the private session, as a
# blind user runs it, with its speech going through speech-dispatcher and espeak-ng into a sound
# device that drops it. What Orca says is read from its debug file: one line
# "SPEECH OUTPUT: '...'" for each utterance. orca_mark starts a new stretch of speech; the
# checks look at the speech since the last mark.

orca_log=
orca_marked=0

# Orca and the speech-dispatcher it starts live in a home of their own: their settings, and a
# sound device that drops what it is given (without a sound card, speech-dispatcher answers its
# first message only and Orca then waits for it for ever).
orca_make_home() {
    local home=$1
    mkdir -p "$home/settings" "$XDG_CONFIG_HOME/speech-dispatcher"
    printf '%s\n' 'pcm.!default { type null }' 'ctl.!default { type hw card 0 }' >"$home/.asoundrc"
    { cat /etc/speech-dispatcher/speechd.conf && echo 'AudioOutputMethod "alsa"'; } \
        >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    # Orca's debug file is filled as it speaks, at the level that shows what it walks.
    printf '%s\n' 'import orca.debug' 'orca.debug.debugLevel = orca.debug.LEVEL_INFO' \
        'orca.debug.debugFile.reconfigure(line_buffering=True)' >"$home/settings/orca-customizations.py"
}

# Starts speech-dispatcher and Orca on the session's accessibility bus, and waits until Orca says
# that it is on. Started here rather than by Orca, speech-dispatcher stays a child of this script,
# which ends it.
orca_start() {
    local home=$x11_dir/orca
    [[ -x /usr/bin/orca && -x /usr/bin/speech-dispatcher ]] ||
        x11_fail "Orca is missing (Debian: orca speech-dispatcher speech-dispatcher-espeak-ng)"
    form1_start_bus
    orca_make_home "$home"
    HOME=$home speech-dispatcher --run-single --timeout 0 >"$x11_dir/speech-dispatcher.log" 2>&1 &
    x11_pids+=($!)
    x11_wait_until test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
        x11_fail "speech-dispatcher did not start"

    orca_log=$x11_dir/orca.log
    HOME=$home /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_beside_others.py" \
        -u "$home/settings" --debug-file "$orca_log" >"$x11_dir/orca-output.log" 2>&1 &
    x11_pids+=($!)
    x11_wait_until test -s "$orca_log" || x11_fail "Orca did not start"
    orca_wait_for 'Screen reader on\.' 'that it is on'
}

# The utterances since the mark, one a line. An utterance of many lines goes on in the lines
# that follow, indented, up to the quote that closes it.
orca_speech() {
    awk -v first=$((orca_marked + 1)) '
        NR < first { next }
        open { line = $0; sub(/^ +/, "", line); text = text " " line }
        !open && match($0, /SPEECH OUTPUT: \047/) { open = 1; text = substr($0, RSTART + RLENGTH) }
        open && match(text, /\047 ?([[{].*)?$/) { print substr(text, 1, RSTART - 1); open = 0 }
    ' "$orca_log"
}

orca_mark() { orca_marked=$(wc -l <"$orca_log"); }

# True once Orca has said something that matches the extended pattern since the mark; the
# utterances are joined by blanks, as the listener hears them.
orca_said() { orca_speech | tr '\n' ' ' | grep -Eq -- "$1"; }

orca_wait_for() {
    x11_wait_until orca_said "$1" ||
        x11_fail "Orca did not say $2; since the last step it said: $(orca_speech | tr '\n' '|')"
}

orca_expect_not_said() {
    ! orca_said "$1" ||
        x11_fail "Orca said $2; since the last step it said: $(orca_speech | tr '\n' '|')"
}

# Presses keys and waits until Orca says something that matches the pattern.
orca_after_keys() {
    local pattern=$1 what=$2
    shift 2
    orca_mark
    x11_key "$@"
    orca_wait_for "$pattern" "$what"
}
