#!/bin/sh
# Runs one fuzz target with libFuzzer for a given time:
#   fuzz/run.sh <name> <seconds> [libFuzzer options...]
# Configures (once) the clang build folder build-fuzz with OHMIX_FUZZ=ON and
# every library instrumented, builds <name>_fuzzer and runs it over its seed
# corpus fuzz/corpus/<name>. New corpus entries and crashing inputs go to a
# scratch folder (OHMIX_FUZZ_SCRATCH, default build-fuzz/scratch/<name>), never
# into the repository; so do the temporary files of the run (TMPDIR is set to
# the scratch folder's tmp/), never into /tmp. Every path handed to the fuzzer
# is absolute, since the script target changes its working folder.
#
# Script inputs may loop forever or build huge matrices by their own text;
# run that target in fork mode so such an input costs one job, not the run,
# e.g. fuzz/run.sh script 900 -fork=3 -ignore_crashes=1 -timeout=1 (children's
# sanitizer reports are kept with ASAN_OPTIONS=log_path=<file prefix>). Each
# looping input holds its job for the whole timeout, while no seed takes more
# than some 30 ms here, so a short timeout keeps the rate up.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 <name> <seconds> [libFuzzer options...]" >&2
    exit 2
fi
name=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS="$instrument" -DOHMIX_FUZZ=ON
fi
cmake --build "$build" -j3 --target "${name}_fuzzer"

export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0:leak_check_at_exit=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

scratch=${OHMIX_FUZZ_SCRATCH:-$build/scratch/$name}
mkdir -p "$scratch/corpus" "$scratch/artifacts" "$scratch/tmp"
scratch=$(cd "$scratch" && pwd)
export TMPDIR="$scratch/tmp"
cd "$scratch"
exec "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$scratch/artifacts/" "$@" \
    "$scratch/corpus" "$root/fuzz/corpus/$name"
