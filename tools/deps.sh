#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any further ones named as arguments, only
# when one is missing. Package names are the ones that resolve on Debian 12 and later releases.
set -euo pipefail
packages=(cmake ninja-build g++ ccache libgtest-dev libgmock-dev libbenchmark-dev libcups2-dev cups-filters libpng-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
