#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# A blind user's whole session with the screen reader Orca, by keys only: the edit box read with
# its name and its whole value, a fill, a search (twice with the same answer) and a reset each
# told as they happen, the grid a table with its name and headings, the window read by Orca's flat
# review, and the error dialog. Each step checks what Orca said. Another Orca of the same user
# runs meanwhile, as in a second test run at the same time. With a desktop's name, the program
# starts as on that desktop (GNOME: with Qt's GTK platform theme, which loads GTK).
#   orca_session.sh path/to/elementsuche [XDG_CURRENT_DESKTOP]
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche [desktop]}
desktop=${2:-}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"
source "$here/lib/orca.sh"
form1_accessible=1
readonly ANY_VALUE='-?[0-9]+'

# A process that Orca's own command takes for another Orca of the user.
start_other_orca() {
    ln -s "$(command -v sleep)" "$x11_dir/orca-stand-in/orca"
    "$x11_dir/orca-stand-in/orca" 3600 &
    x11_pids+=($!)
}

# The number of objects Orca looked at, on screen or not, to build its flat review of the window:
# it notes each in its debug file until it has found those on screen.
flat_review_objects() {
    tail -n "+$((orca_marked + 1))" "$orca_log" | sed '/FLAT REVIEW: .* on-screen objects found/q' |
        grep -cE 'INFO: Extents for |is not showing and visible' || true
}

x11_start_session
mkdir "$x11_dir/orca-stand-in"
start_other_orca
orca_start

x11_case='start, the focus in the edit box'
orca_mark
if [[ -n $desktop ]]; then export XDG_CURRENT_DESKTOP=$desktop; fi
form1_start "$program"
orca_wait_for 'Suchgröße text\. 12 selected' 'the edit box with its name and value'
orca_expect_not_said 'Suchgröße.*Suchgröße' 'the name of the edit box twice'
orca_expect_not_said '(^| )1 selected' 'the value without its last digit'

x11_case='fill'
orca_after_keys 'Zahlenfeld zufällig festlegen push button' 'the fill button' Tab
orca_after_keys 'notification Zahlenfeld zufällig festgelegt\.' 'that the values were filled' space

x11_case='typed 30001'
orca_after_keys 'Suchgröße text\. 12 selected' 'the edit box' Tab
x11_type 30001
orca_after_keys 'Suchen push button' 'the search button' Tab
orca_after_keys 'Suchgröße text\. 30001 selected' 'the whole new value' shift+Tab
orca_expect_not_said '(^| )3000 selected' 'the value without its last digit'

x11_case='reset before the search'
orca_after_keys 'Retry push button' 'the reset button' shift+Tab
orca_after_keys 'notification \?\?\? Zahlenfeld auf 0 zurückgesetzt\.' \
    'the answer unknown and the values reset' space

x11_case='search'
orca_after_keys 'Suchgröße text' 'the edit box' Tab
orca_after_keys 'Suchen push button' 'the search button' Tab
orca_after_keys 'notification NEIN\.' 'the answer' space

# The label already shows NEIN: the new answer changes nothing on screen, yet it must be told.
x11_case='the same answer again'
orca_after_keys 'Suchgröße text' 'the edit box' Tab
orca_after_keys 'Zahlenfeld zufällig festlegen push button' 'the fill button' Tab
orca_after_keys 'notification Zahlenfeld zufällig festgelegt\.' 'that the values were filled' space
orca_after_keys 'Suchgröße text' 'the edit box' Tab
orca_after_keys 'Suchen push button' 'the search button' Tab
orca_after_keys 'notification NEIN\.' 'the same answer' space

x11_case='the grid gets the focus'
orca_after_keys 'Suchgröße text' 'the edit box' Tab
orca_after_keys "Zahlenfeld\. table with 30000 rows 2 columns 1\. $ANY_VALUE\." \
    'the table, its name and its current row' Tab
# Orca reads a whole row on its way into a table; the heading of the current cell is what it
# tells of the cell when asked where the user is.
orca_after_keys "table\. Value\. table cell\. $ANY_VALUE\. column 2 of 2 row 1 of 30000\." \
    'the current cell with its column heading' KP_Enter

x11_case='flat review'
orca_after_keys "(^| )1 $ANY_VALUE( |$)" 'the line of the current cell' KP_Up
x11_wait_until grep -q 'FLAT REVIEW: .* on-screen objects found' "$orca_log" ||
    x11_fail "Orca did not finish its flat review"
objects=$(flat_review_objects)
((objects > 0 && objects < 200)) ||
    x11_fail "Orca looked at $objects objects for its flat review, not just those on screen"

x11_case='reset'
orca_after_keys 'Close push button' 'the close button' Tab
orca_after_keys 'Retry push button' 'the reset button' Tab
orca_after_keys 'notification \?\?\? Zahlenfeld auf 0 zurückgesetzt\.' \
    'the answer gone and the values reset' space

x11_case='the error dialog'
orca_after_keys 'Suchgröße text\. 30001 selected' 'the edit box' Tab
orca_after_keys 'Zahlenfeld zufällig festlegen push button' 'the fill button' Tab
orca_after_keys 'notification Zahlenfeld zufällig festgelegt\.' 'that the values were filled' space
orca_after_keys 'Suchgröße text' 'the edit box' Tab
x11_type 12a
orca_after_keys 'Suchen push button' 'the search button' Tab
orca_after_keys 'alert elementsuche\. "12a" is an invalid integer\..* OK push button\.' \
    'the dialog, its message and its OK button' space

x11_case='OK'
orca_after_keys 'Suche nach dem Vorhandensein eines Elements frame\.' 'the window' Return
# Orca speaks in the order things happen: a notification sent on OK comes before the next control.
x11_key Tab
orca_wait_for 'frame\..* Suchgröße text\. 12a selected' 'the edit box, after the window'
orca_expect_not_said 'notification' 'a change where none was made'

x11_case='close'
x11_key alt+c
x11_expect_exit 0
