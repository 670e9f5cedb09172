#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need.
# Runs as root, or through sudo when it is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libyaml-cpp-dev libicu-dev libhwy-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libx11-dev
  python3 python3-fonttools fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  xvfb xauth x11-utils
  amsynth
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
run_as_root apt-get update
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
