#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
bash scripts/build.sh release elementsuche
exec build/release/app/elementsuche
