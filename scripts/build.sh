#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one preset (default: release), the whole of it or only the TARGETs. The
# one place the scripts build through.
#   scripts/build.sh [PRESET [TARGET...]]   e.g. scripts/build.sh release elementsuche
set -euo pipefail
cd "$(dirname "$0")/.."
# Where the windows preset finds the toolkit that scripts/windows-toolkit.sh put there.
export ELEMENTSUCHE_CACHE=${ELEMENTSUCHE_CACHE:-$HOME/.cache/elementsuche}
preset=${1:-release}
targets=()
[ $# -le 1 ] || targets=(--target "${@:2}")
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
