#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A private X session that cannot start says why, keeps its logs and ends every process it
# started, within its patience: shown with stand-ins for Xvfb that fail in two ways.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT

# Each fake stands in for Xvfb in a folder of its own, first on the PATH.
fake_xvfb() {
    mkdir -p "$fakes/$1"
    printf '#!/bin/bash\n%s\n' "$2" >"$fakes/$1/Xvfb"
    chmod +x "$fakes/$1/Xvfb"
}
fake_xvfb crashes 'echo "cannot open the frame buffer" >&2; exit 3'
# Names a display that nothing serves, then waits like a server, under its own name so that
# a stray one would be found.
fake_xvfb silent 'echo 65000 >&3; exec -a "$0" sleep 600'

failed=0
expect_failure() {
    local fake=$1 expected=$2 output code=0 stray
    output=$(PATH="$fakes/$fake:$PATH" E2E_PATIENCE=3 E2E_EVIDENCE_DIR="$fakes/evidence" \
        timeout 60 bash -c 'source "$1"; x11_start_session' _ "$here/lib/x11session.sh" 2>&1) ||
        code=$?
    stray=$(pgrep -f "$fakes/" || true)
    if ((code == 0 || code == 124)) || [[ $output != *"$expected"* ]] || [[ -n $stray ]]; then
        echo "FAIL [$fake]: exit code $code, stray processes '${stray}', said: $output" >&2
        failed=1
    else
        echo "ok [$fake]: $output"
    fi
}

expect_failure crashes 'FAIL: Xvfb ended with exit code 3 before it was ready; its log ends: cannot open the frame buffer'
expect_failure silent 'FAIL: Xvfb does not answer on :65000'
exit "$failed"
