#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# their own build folder, and runs each for FUZZ_SECONDS seconds, starting from the seed corpus in
# tests/fuzz/corpus/NAME. New inputs go to $FUZZ_DIR/corpus/NAME (kept between runs); an input that makes a
# target fail goes to $FUZZ_DIR/crashers/NAME/. Copy it to tests/fuzz/crashers/NAME/, where tst_fuzz_inputs
# replays it in every test run, and fix the fault. Exits non-zero when any target failed.
set -eu
cd "$(dirname "$0")/.."
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}

# clang and its runtime, which holds libFuzzer on Debian 12, with what every build needs.
bash scripts/install-deps.sh clang libclang-rt-14-dev

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debug keeps Qt's and our assertions; -O1 keeps the fuzzers quick.
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DORVELLA_FUZZ=ON \
  "${launcher[@]}"
cmake --build "$FUZZ_DIR" -j "$JOBS" --target orvella_fuzzers

summary=()
failed=0
while read -r target; do
  [ -n "$target" ] || continue
  corpus="$FUZZ_DIR/corpus/$target"
  crashers="$FUZZ_DIR/crashers/$target"
  mkdir -p "$corpus" "$crashers"
  inputs=("$corpus" "tests/fuzz/corpus/$target")
  [ -d "tests/fuzz/crashers/$target" ] && inputs+=("tests/fuzz/crashers/$target")
  log="$FUZZ_DIR/fuzz_$target.log"
  echo "== fuzz_$target for $FUZZ_SECONDS s"
  status=0
  "$FUZZ_DIR/tests/fuzz/fuzz_$target" -max_total_time="$FUZZ_SECONDS" -max_len=8192 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$crashers/" "${inputs[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    summary+=("fuzz_$target: ${runs:-?} runs, no failure")
  else
    failed=1
    summary+=("fuzz_$target: FAILED after ${runs:-?} runs (exit $status), input in $crashers, log $log")
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|.*runtime error)' "$log" | head -5 || true
  fi
done <"$FUZZ_DIR/fuzz_targets.txt"

printf '%s\n' "${summary[@]}"
exit $failed
