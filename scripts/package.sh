#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds the release and writes the Debian package build/package/elementsuche_*.deb.
# Install it with: sudo apt-get install ./build/package/elementsuche_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build package
bash scripts/build.sh package
rm -f build/package/*.deb
(cd build/package && cpack)
