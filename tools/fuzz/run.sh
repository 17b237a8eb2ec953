#!/usr/bin/env bash
# Builds every libFuzzer target with clang in build-fuzz/ and runs each briefly; fails on any
# finding. PM_FUZZ_SECONDS sets the total time (default 60), shared between the targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
total=${PM_FUZZ_SECONDS:-60}

bash "$root/tools/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPM_FUZZ=ON -DPM_TESTS=OFF -DPM_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers

shopt -s nullglob
targets=("$build"/fuzzers/*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz target was built" >&2
  exit 1
fi
seconds=$((total / ${#targets[@]}))
[ "$seconds" -ge 5 ] || seconds=5

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/fuzz/lsan.supp}
export QT_QPA_PLATFORM=offscreen

failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
  [ -f "$root/tools/fuzz/$name.dict" ] && args+=(-dict="$root/tools/fuzz/$name.dict")
  dirs=("$corpus")
  [ -d "$root/tools/fuzz/corpus/$name" ] && dirs+=("$root/tools/fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  if "$target" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" | tail -n 1 || true
  else
    tail -n 40 "$log" >&2
    echo "fuzz: $name FOUND A FAULT (log $log, input in $artifacts/)" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
