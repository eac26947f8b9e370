# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced. A fresh Debian 12 root (debootstrap --variant=minbase bookworm) made from the Debian
# mirror that apt uses here, into which a package goes with what it depends on and nothing else,
# or with what it recommends too: what a user of the package has on a fresh install. The bare
# root is made once and kept in a cache folder outside the clone (ELEMENTSUCHE_CACHE, else
# ~/.cache/elementsuche), with the packages downloaded into it. Making it, the chroot and the
# mounts need root (or sudo).
#
# The copy in use is a chroot with /proc, /sys, /dev and /dev/pts bound in; fresh_root_end
# unmounts them before it removes the copy, which must run after the programs in it have ended.

fresh_root_cache=${ELEMENTSUCHE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/elementsuche}
fresh_root=

fresh_root_as_root() {
    if (($(id -u) == 0)); then
        "$@"
    else
        sudo -n "$@"
    fi
}

# The URL of the Debian mirror that apt's sources name for bookworm, in either form of them.
fresh_root_mirror() {
    local file
    {
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -f $file ]] || continue
            awk '$1 == "deb" {
                     i = 2
                     if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                     if ($(i + 1) == "bookworm") print $i
                 }' "$file"
        done
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -f $file ]] || continue
            awk 'BEGIN { RS = "" }
                 {
                     types = uris = suites = ""; enabled = "yes"
                     n = split($0, lines, "\n")
                     for (j = 1; j <= n; j++) {
                         if (match(lines[j], /^Types:[ \t]*/)) types = substr(lines[j], RLENGTH + 1)
                         if (match(lines[j], /^URIs:[ \t]*/)) uris = substr(lines[j], RLENGTH + 1)
                         if (match(lines[j], /^Suites:[ \t]*/)) suites = substr(lines[j], RLENGTH + 1)
                         if (match(lines[j], /^Enabled:[ \t]*/)) enabled = substr(lines[j], RLENGTH + 1)
                     }
                     if (enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ / bookworm /) {
                         split(uris, uri, /[ \t]+/)
                         print uri[1]
                     }
                 }' "$file"
        done
    } | head -n 1
}

# Prints the folder of the bare root, made first if the cache has none for this mirror. Two
# runs at once make it once: the second waits for the first.
fresh_root_base() {
    local mirror base
    mirror=$(fresh_root_mirror)
    [[ -n $mirror ]] || { echo "apt's sources name no Debian mirror for bookworm" >&2; return 1; }
    base=$fresh_root_cache/bookworm-minbase-$(echo "$mirror" | tr -c 'A-Za-z0-9.\n' '_')
    mkdir -p "$fresh_root_cache"
    (
        flock 9
        [[ -e $base/complete ]] && exit 0
        fresh_root_as_root rm -rf --one-file-system "$base"
        echo "making a bare Debian root from $mirror in $base (once)" >&2
        fresh_root_as_root debootstrap --variant=minbase bookworm "$base/root" "$mirror" \
            >"$fresh_root_cache/debootstrap.log" 2>&1 ||
            { tail -n 5 "$fresh_root_cache/debootstrap.log" >&2; exit 1; }
        mkdir -p "$base/archives"
        touch "$base/complete"
    ) 9>"$fresh_root_cache/lock" || return 1
    echo "$base"
}

fresh_root_bind() { fresh_root_as_root mount --bind "$1" "$fresh_root$1"; }

# The run that made a copy, by its pid and start time, which a later pid of the same number
# does not share.
fresh_root_owner() { awk '{ print $1, $22 }' "/proc/$1/stat" 2>/dev/null; }

# A run killed outright (a test's time limit) cannot unmount its copy: the next run unmounts and
# removes the copies whose runs have ended. Copies of runs still going are left alone.
fresh_root_clear_stale() {
    local owner_file owner root
    for owner_file in "${TMPDIR:-/tmp}"/tmp.*/fresh-root-owner; do
        [[ -f $owner_file ]] || continue
        read -r owner <"$owner_file" || continue
        [[ $(fresh_root_owner "${owner%% *}") != "$owner" ]] || continue
        root=$(dirname "$owner_file")/root
        echo "removing the copy $root, left by an ended run" >&2
        fresh_root_remove "$root"
        [[ -e $root ]] || fresh_root_as_root rm -rf --one-file-system "$(dirname "$owner_file")"
    done
}

# Unmounts what is mounted in the copy, the innermost first, then removes it; a copy with
# anything still mounted in it stays, as removing it would reach into the host's /dev.
fresh_root_remove() {
    local mount
    findmnt -rn -o TARGET | grep -F "$1/" | sort -r | while read -r mount; do
        fresh_root_as_root umount "$mount" 2>/dev/null || fresh_root_as_root umount -l "$mount"
    done
    if findmnt -rn -o TARGET | grep -qF "$1/"; then
        echo "left $1 in place: something is still mounted in it" >&2
    else
        fresh_root_as_root rm -rf --one-file-system "$1"
    fi
}

# Copies the bare root into the folder and prepares it for a chroot: the mounts, the name server.
fresh_root_create() {
    local base
    fresh_root_clear_stale
    base=$(fresh_root_base) || return 1
    fresh_root_owner $$ >"$1/fresh-root-owner"
    fresh_root=$1/root
    fresh_root_as_root cp -a "$base/root" "$fresh_root"
    fresh_root_as_root cp /etc/resolv.conf "$fresh_root/etc/resolv.conf"
    fresh_root_as_root cp -a "$base/archives/." "$fresh_root/var/cache/apt/archives/"
    fresh_root_bind /proc
    fresh_root_bind /sys
    fresh_root_bind /dev
    fresh_root_bind /dev/pts
}

fresh_root_run() { fresh_root_as_root chroot "$fresh_root" "$@"; }

# Installs the package file and what it depends on, as `apt-get install ./PACKAGE` would without
# the packages it only recommends; with a second argument `recommends`, with them too, as apt
# does by default. The copy is thrown away after the run: dpkg need not wait for each file to
# reach the disk.
fresh_root_install() {
    local base recommends=--no-install-recommends
    base=$(fresh_root_base) || return 1
    [[ ${2:-} != recommends ]] || recommends=--install-recommends
    fresh_root_as_root cp "$1" "$fresh_root/tmp/"
    fresh_root_run env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        fresh_root_run env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
            -o Dpkg::Options::=--force-unsafe-io "$recommends" "/tmp/$(basename "$1")" ||
        return 1
    # Kept for the next run.
    fresh_root_as_root cp -n "$fresh_root"/var/cache/apt/archives/*.deb "$base/archives/" 2>/dev/null ||
        true
}

# Unmounts what was bound in, then removes the copy; to run after the programs in it have ended.
fresh_root_end() {
    [[ -n $fresh_root ]] || return 0
    fresh_root_remove "$fresh_root"
    rm -f "$(dirname "$fresh_root")/fresh-root-owner"
    fresh_root=
}
