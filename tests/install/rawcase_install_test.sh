#!/bin/sh
# Installs rawcase from a build tree into a scratch prefix, compiles an outside
# program with the installed headers and librawcase.so only, and runs it on a
# generated case of thousands of buses and on the given raw file.
# Usage: rawcase_install_test.sh <build dir> <scratch dir> <c++ compiler> <raw file>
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
test -f "$prefix/include/rawcase/rawcase.h"
test -e "$prefix/lib/librawcase.so"

"$cxx" -std=c++17 -Wall -Wextra -I"$prefix/include" "$here/OutsideCaseCopier.cpp" \
    -L"$prefix/lib" -lrawcase -Wl,-rpath,"$prefix/lib" -o "$scratch/outside_case_copier"
"$scratch/outside_case_copier" 3000 "$rawfile"
