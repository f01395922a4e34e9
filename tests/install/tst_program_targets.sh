#!/usr/bin/env bash
# The targets that give the user a program (make run, install, install-menu, dist) build only what they lay
# out: the program, its password maker, the manual and the icons, never a test or a benchmark. `make test`
# builds everything.
# Arguments: cmake, the build folder, the source folder.
set -eu
cmake="$1"
build="$2"
source="$3"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the Makefile would run (-n runs nothing; deps is a plain recipe, so nothing is installed either).
for goal in run install install-menu dist; do
  builds="$(make -n -C "$source" "$goal" BUILD_DIR="$build" | grep -E '^cmake --build' || true)"
  [ -n "$builds" ] || fail "make $goal builds nothing"
  while IFS= read -r line; do
    case "$line" in
      *"--target orvella_program"*) ;;
      *) fail "make $goal builds more than the program: $line" ;;
    esac
  done <<<"$builds"
done
make -n -C "$source" test BUILD_DIR="$build" | grep -qE "^cmake --build [^ ]+ -j [0-9]+$" ||
  fail "make test does not build everything"

# What the program target depends on, as the build tool would walk it: no test, no benchmark. The whole
# build, for comparison, has them (so the check below can see one).
walk() { "$cmake" --build "$build" --target "$1" -- -n 2>/dev/null | grep -oE '\b(tst|bench)_[a-z_]+' | sort -u; }
[ -n "$(walk all)" ] || fail "the dry run of the whole build names no test: the check cannot see them"
extra="$(walk orvella_program)"
[ -z "$extra" ] || fail "the program target builds tests or benchmarks: $(echo $extra)"
echo "PASS"
