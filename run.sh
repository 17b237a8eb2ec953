#!/usr/bin/env bash
# Sets up, builds and starts a program: ./run.sh (Pelmir5) or ./run.sh Molvane2.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-Pelmir5}
shift || true
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPM_TESTS=OFF >/dev/null
cmake --build build --target "$program"
exe=$(find build -type f -name "$program" -perm -u+x | head -n 1)
exec "$exe" "$@"
