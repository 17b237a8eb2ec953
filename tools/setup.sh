#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, and builds the
# Mathomatic library into build-deps/. Does nothing when all of it is already present.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deps="$here/build-deps"

packages=(cmake g++ make clang lld ninja-build pkg-config dpkg-dev
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
  fonts-liberation fonts-crosextra-caladea fonts-dejavu-core
  xvfb xauth openbox locales qt5-image-formats-plugins
  libreoffice-math poppler-utils python3-rdkit)
# pdflatex with amsmath: the LaTeX copies are compiled in the consumer checks.
packages+=(texlive-latex-base)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# KaTeX checks the LaTeX writer's output. Debian's npm conflicts with a node that brings its own.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nodejs npm
fi
if [ ! -f "$here/tools/consumers/node_modules/katex/package.json" ]; then
  (cd "$here/tools/consumers" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# The number tests also run under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# Mathomatic ships no library package: build its library from the Debian source package.
if [ ! -f "$deps/mathomatic/lib/libmathomatic.a" ] || [ ! -f "$deps/mathomatic/include/mathomatic.h" ]; then
  srcfile=/etc/apt/sources.list.d/project-deb-src.sources
  if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" | "${sudo_cmd[@]}" tee "$srcfile" >/dev/null
    "${sudo_cmd[@]}" apt-get update -q
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -q mathomatic >/dev/null)
  src=$(find "$work" -maxdepth 1 -type d -name 'mathomatic-*' | head -n 1)
  [ -n "$src" ] || { echo "setup: the mathomatic source package did not unpack" >&2; exit 1; }
  make -s -C "$src/lib" -j"$(nproc)" >/dev/null 2>&1 || { echo "setup: building the Mathomatic library failed" >&2; exit 1; }
  mkdir -p "$deps/mathomatic/lib" "$deps/mathomatic/include"
  cp "$src/lib/libmathomatic.a" "$deps/mathomatic/lib/"
  cp "$src/lib/mathomatic.h" "$deps/mathomatic/include/"
  echo "setup: built the Mathomatic library into $deps/mathomatic"
fi
