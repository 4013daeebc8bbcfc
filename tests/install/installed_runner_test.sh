#!/bin/sh
# Installs the programs from a build tree into a scratch prefix and runs the
# installed ohmix-run as a batch job from the source folder: the example
# script report.ohmi must exit 0 with only its report on standard output, a
# script with an error must exit 1 with the message on standard error.
# Each run works in a new folder below <scratch dir>, removed when it ends,
# so that runs side by side keep apart.
# Usage: installed_runner_test.sh <build dir> <scratch dir>
set -e
build=$1
mkdir -p "$2"
scratch=$(mktemp -d "$2/run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
here=$(cd "$(dirname "$0")" && pwd)

prefix="$scratch/prefix"
cmake --install "$build" --component ohmix --prefix "$prefix" >/dev/null
test -x "$prefix/bin/ohmix"
runner="$prefix/bin/ohmix-run"

fail() {
    echo "FAILED: $1"
    cat "$scratch/out" "$scratch/err"
    exit 1
}

status=0
"$runner" "$here/report.ohmi" >"$scratch/out" 2>"$scratch/err" || status=$?
test "$status" -eq 0 || fail "report.ohmi exited with $status"
test -s "$scratch/err" && fail "report.ohmi wrote to standard error"
head -n 1 "$scratch/out" | grep -Eq "^mismatches [0-9.e+-]+ and [0-9.e+-]+ pu after 2 iterations$" || fail "first line"
grep -q "Solution Output" "$scratch/out" || fail "no report"
grep -q "ohmix> " "$scratch/out" && fail "prompt in the output"

printf 'printf("solved\\n");\nx = nobody;\n' >"$scratch/broken.ohmi"
status=0
"$runner" "$scratch/broken.ohmi" >"$scratch/out" 2>"$scratch/err" || status=$?
test "$status" -eq 1 || fail "broken.ohmi exited with $status"
grep -q "^solved$" "$scratch/out" || fail "output before the error"
grep -q "Unknown variable: 'nobody'" "$scratch/err" || fail "error message"
echo "installed ohmix-run: report and error script as expected"
