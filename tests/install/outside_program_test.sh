#!/bin/sh
# Installs the named components from a build tree into a scratch prefix and
# builds an outside program against one installed library twice, the ways a
# host project would: with find_package and the imported target, and with
# pkg-config. Runs each build with the remaining arguments. OUTSIDE_FLAGS,
# when set, holds compiler and linker flags both builds add (the sanitizers
# the installed libraries were built with).
# Each run works in a new folder below <scratch dir>, removed when it ends,
# so that runs side by side keep apart.
# Usage: outside_program_test.sh <build dir> <scratch dir> <c++ compiler>
#        <components, comma-separated> <library> <program source> [program args...]
set -e
build=$1
mkdir -p "$2"
scratch=$(mktemp -d "$2/run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cxx=$3
components=$4
library=$5
source=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)

prefix="$scratch/prefix"
for component in $(echo "$components" | tr ',' ' '); do
    cmake --install "$build" --component "$component" --prefix "$prefix" >/dev/null
    test -d "$prefix/include/$component"
done
test -e "$prefix/lib/lib$library.so"

echo "find_package($library):"
cmake -S "$here/project" -B "$scratch/cmake-build" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
    -DCMAKE_CXX_FLAGS="${OUTSIDE_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${OUTSIDE_FLAGS:-}" \
    -DOUTSIDE_PACKAGE="$library" -DOUTSIDE_SOURCE="$source" >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/outside_program" "$@"

echo "pkg-config $library:"
# Only the scratch prefix's pkg-config files.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
program="$scratch/pkg-config-program"
"$cxx" -std=c++17 -Wall -Wextra ${OUTSIDE_FLAGS:-} $(pkg-config --cflags "$library") "$source" \
    $(pkg-config --libs "$library") -Wl,-rpath,"$(pkg-config --variable=libdir "$library")" -o "$program"
# As the README gives it: the libraries' folder recorded in the program, none
# from the environment.
env -u LD_LIBRARY_PATH "$program" "$@"
