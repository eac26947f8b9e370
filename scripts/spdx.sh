#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the licence line "SPDX-License-Identifier: MIT" at the top of every source, script and
# CMake file that lacks it: the first line, or the second after a #! line. Run it after adding
# files; with --check it only lists the files without the line and fails if there are any.
#   scripts/spdx.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
readonly TAG='SPDX-License-Identifier: MIT'

# The project's files, tracked or new, without what git ignores (the build folders).
project_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
    fi
}

starts_with_shebang() {
    local first
    IFS= read -r -n 2 first <"$1" 2>/dev/null
    [[ $first == '#!' ]]
}

# Sets line to the comment that carries the tag in the file's language; fails for other files.
comment_for() {
    case $1 in
    *.cpp | *.h | *.rc) line="// $TAG" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt) line="# $TAG" ;;
    *) starts_with_shebang "$1" && line="# $TAG" ;;
    esac
}

has_tag() {
    local top first
    mapfile -t -n 3 top <"$1"
    for first in "${top[@]}"; do
        [[ $first != "// $TAG" && $first != "# $TAG" ]] || return 0
    done
    return 1
}

add_tag() {
    if starts_with_shebang "$1"; then
        sed -i "1a $2" "$1"
    else
        sed -i "1i $2" "$1"
    fi
}

missing=0
while IFS= read -r file; do
    [[ -f $file ]] || continue
    comment_for "$file" || continue
    has_tag "$file" && continue
    if [[ ${1:-} == --check ]]; then
        echo "no licence line: $file"
        missing=$((missing + 1))
    else
        add_tag "$file" "$line"
    fi
done < <(project_files)
((missing == 0))
