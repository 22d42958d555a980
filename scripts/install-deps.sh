#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
#   scripts/install-deps.sh          the native build's packages
#   scripts/install-deps.sh ARCH     those and a cross build's for ARCH (arm64, armhf):
#                                    scripts/packages-cross.txt, after adding ARCH to dpkg
# Uses sudo when not root. Safe to run repeatedly: it does nothing when all are present.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
arch="${1:-}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

listed() { grep -v '^\s*#' "$1" | sed '/^\s*$/d'; }
mapfile -t wanted < <(listed "$here/packages.txt")
new_arch=false
if [ -n "$arch" ]; then
    case "$arch" in
        arm64|armhf) ;;
        *) echo "install-deps: unknown architecture '$arch' (arm64 or armhf)" >&2; exit 2 ;;
    esac
    triplet="$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)"
    mapfile -t -O "${#wanted[@]}" wanted < <(listed "$here/packages-cross.txt" |
        sed -e "s/@ARCH@/$arch/g" -e "s/@TRIPLET@/$triplet/g")
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
        new_arch=true
    fi
fi

missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && [ "$new_arch" = false ] && exit 0
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt on the machine holds the lock for a while at most: wait for it.
apt=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300)
"${apt[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
