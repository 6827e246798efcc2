#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
# each for the given seconds (default 60), all at once, one core each. New inputs gather in
# <build>/fuzz/found/<target>/, crashes in <build>/fuzz/artifacts/<target>/.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
export BUILD_DIR=${FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/build-fuzz.sh"
cd "$BUILD_DIR/fuzz"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in fuzz_*; do [ -x "$exe" ] && targets+=("${exe#fuzz_}"); done
fi
pids=()
for t in "${targets[@]}"; do
  mkdir -p "found/$t" "artifacts/$t"
  ./"fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="artifacts/$t/" "found/$t" "$root/fuzz/corpus/$t" >"$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$t.log")
  printf '%-18s %-7s %12s executions  (%s)\n' "$t" "$result" "${runs:-?}" "$BUILD_DIR/fuzz/$t.log"
done
exit $status
