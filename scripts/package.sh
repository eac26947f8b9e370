#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds the release and writes the packages for users.
#   scripts/package.sh [debian]
# writes the Debian package build/package/elementsuche_*.deb.
# Install it with: sudo apt-get install ./build/package/elementsuche_*.deb
#   scripts/package.sh windows
# writes, for 64-bit Windows, the setup program build/windows/elementsuche-<version>-setup.exe
# and the portable build/windows/elementsuche-<version>-windows-x64.zip of the same files. The
# first run builds Qt for Windows into the cache (about an hour).
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-debian} in
debian)
    bash scripts/install-deps.sh build package
    bash scripts/build.sh package
    rm -f build/package/*.deb
    (cd build/package && cpack)
    ;;
windows)
    bash scripts/install-deps.sh windows
    bash scripts/windows-toolkit.sh
    bash scripts/build.sh windows elementsuche
    bash packaging/windows/makepackages.sh build/windows
    ;;
*)
    echo "usage: $0 [debian|windows]" >&2
    exit 2
    ;;
esac
