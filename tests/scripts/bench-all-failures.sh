#!/usr/bin/env bash
# bench/all names the step that failed and shows the end of its log (a build that fails, a
# benchmark that dies, a frame view skipped with an error) instead of stopping without a word.
# Stand-ins for cmake and the benchmark program make each fault without building anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
t="$(mktemp -d)"
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/bin" "$t/build"
cat >"$t/bin/cmake" <<'SH'
#!/bin/sh
[ -z "${STAND_IN_BUILD_FAILS:-}" ] || { echo "Foo.cpp:1: error: stand-in compile error"; exit 1; }
SH
chmod +x "$t/bin/cmake"
fails=0
# check NAME WANT_STATUS(0 or fail) BENCH_PROGRAM_BODY TEXT... (env from the caller)
check() {
  local name=$1 want=$2 body=$3 status=0
  shift 3
  printf '#!/bin/sh\n%s\n' "$body" >"$t/build/metro_bench"
  chmod +x "$t/build/metro_bench"
  PATH="$t/bin:$PATH" BENCH_BUILD="$t/build" STATEBENCH_BUILD="$t/statebench" "$root/bench/all" >"$t/out" 2>&1 || status=$?
  if { [ "$want" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -eq 0 ]; }; then
    echo "$name: status $status"; cat "$t/out"; fails=$((fails + 1)); return
  fi
  for text in "$@"; do
    grep -qF -- "$text" "$t/out" || { echo "$name: no \"$text\" in:"; cat "$t/out"; fails=$((fails + 1)); return; }
  done
}
line='echo "render main screen    (software) median 0.200 ms per frame, 1.2 % of the 16.7 ms budget (p90 0.300 ms; all drawn 2.000 ms, 12.0 %)"'
only_render="compare-bigs compare-saves headless browser memory"

STAND_IN_BUILD_FAILS=1 BENCH_SKIP="$only_render" check "benchmark build fails" fail "" \
  "failed at: building the benchmarks" "stand-in compile error"
BENCH_SKIP="compare-bigs headless render browser memory" STAND_IN_BUILD_FAILS=1 check "comparison build fails" fail "" \
  "failed at: save format against Mono's BinaryFormatter" "stand-in compile error"
BENCH_SKIP="$only_render" check "benchmark dies" fail 'echo "stand-in: cannot open the renderer" >&2; exit 134' \
  "failed at: frame cost of the heaviest panels (status 134)" "stand-in: cannot open the renderer"
BENCH_SKIP="$only_render" check "view skipped with an error" fail \
  "$line; echo \"BM_RenderStationList ERROR OCCURRED: 'the kept layer draws other pixels than direct drawing'\"" \
  "failed at: frame cost of the heaviest panels" "ERROR OCCURRED"
BENCH_SKIP="$only_render" check "all well" 0 "$line" \
  "frame ms, main screen, kept" "frame ms, main screen, all drawn"
[ "$fails" -eq 0 ]
