#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats every C++ source and header of the project in place with clang-format and the
# project's .clang-format; with --check it changes nothing, lists what clang-format would change
# and fails if there is anything.
#   scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's C++ files, tracked or new, without what git ignores (the build folders) and
# without those deleted but not yet committed.
cpp_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
            while IFS= read -r file; do [[ ! -f $file ]] || echo "$file"; done
    else
        find . \( -path ./build -o -path ./.git \) -prune -o \
            -type f \( -name '*.cpp' -o -name '*.h' \) -print
    fi
}

if [[ ${1:-} == --check ]]; then
    cpp_files | xargs -r -d '\n' clang-format --dry-run -Werror
else
    cpp_files | xargs -r -d '\n' clang-format -i
fi
