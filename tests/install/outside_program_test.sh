#!/bin/sh
# Installs the named components from a build tree into a scratch prefix,
# compiles an outside program with the installed headers and one installed
# library only, and runs it with the remaining arguments.
# Usage: outside_program_test.sh <build dir> <scratch dir> <c++ compiler>
#        <components, comma-separated> <library> <program source> [program args...]
set -e
build=$1
scratch=$2
cxx=$3
components=$4
library=$5
source=$6
shift 6

rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/prefix"
for component in $(echo "$components" | tr ',' ' '); do
    cmake --install "$build" --component "$component" --prefix "$prefix" >/dev/null
    test -d "$prefix/include/$component"
done
test -e "$prefix/lib/lib$library.so"

program="$scratch/outside_program"
"$cxx" -std=c++17 -Wall -Wextra -I"$prefix/include" "$source" \
    -L"$prefix/lib" -l"$library" -Wl,-rpath,"$prefix/lib" -o "$program"
"$program" "$@"
