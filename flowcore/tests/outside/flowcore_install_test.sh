#!/bin/sh
# Installs rawcase and flowcore from a build tree into a scratch prefix,
# compiles an outside host with the installed headers and libflowcore.so only,
# and runs it on the given raw file.
# Usage: flowcore_install_test.sh <build dir> <scratch dir> <c++ compiler> <raw file>
set -e
build=$1
scratch=$2
cxx=$3
rawfile=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/prefix"
cmake --install "$build" --component rawcase --prefix "$prefix" >/dev/null
cmake --install "$build" --component flowcore --prefix "$prefix" >/dev/null
test -f "$prefix/include/flowcore/Net.h"
test -e "$prefix/lib/libflowcore.so"

"$cxx" -std=c++17 -Wall -Wextra -I"$prefix/include" "$here/OutsideHost.cpp" \
    -L"$prefix/lib" -lflowcore -Wl,-rpath,"$prefix/lib" -o "$scratch/outside_host"
"$scratch/outside_host" "$rawfile"
