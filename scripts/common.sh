# What the scripts share: the repository's root, the Debian packages, and the build.
# shellcheck shell=bash disable=SC2034

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tonvert=$root/build/release/bin/tonvert

build_packages=(
  g++ cmake ninja-build pkg-config
  libresample1-dev libmp3lame-dev libtwolame-dev libmpg123-dev libfaad-dev libavcodec-dev
  libflac-dev libvorbis-dev libogg-dev libspandsp-dev libgsm1-dev libbcg729-dev
  libopencore-amrnb-dev libopencore-amrwb-dev libvo-amrwbenc-dev
)
test_packages=(libgtest-dev libgmock-dev ffmpeg flac sox lame)

apt_get() {
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -qq -y -o DPkg::Lock::Timeout=300 "$@" </dev/null >&2
}

# install_packages PACKAGE...
#
# Installs those that are missing. On a system without dpkg that is left to the user.
install_packages() {
  command -v dpkg-query >/dev/null || return 0
  local installed package missing=()
  installed=$(dpkg-query -W -f '${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
  for package; do
    [[ $'\n'$installed == *$'\n'"$package installed"* ]] || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing ${missing[*]}" >&2
  apt_get update
  apt_get install --no-install-recommends "${missing[@]}"
}

# configure PRESET [CMAKE_OPTION...]
configure() {
  (cd "$root" && cmake --preset "$@") </dev/null >&2
}

# build PRESET [TARGET...]
#
# Reports on stderr, and says nothing when all is up to date.
build() (
  local preset=$1
  shift
  cd "$root"
  mkdir -p "build/$preset"
  # Scripts that run side by side take turns, since two builds in one folder spoil each other.
  exec 9>"build/$preset/.lock"
  flock 9
  [[ -f build/$preset/build.ninja ]] || configure "$preset"
  cmake --build --preset "$preset" ${1:+--target "$@"} </dev/null 9>&- |
    sed -u '/^ninja: no work to do/d' >&2
)
