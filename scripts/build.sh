#!/bin/sh
# Configures and builds OHMIX in build/ (installing missing packages first):
# the targets named on the command line and what they need, or everything.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
[ $# -eq 0 ] || set -- --target "$@"
cmake --build build --parallel "$(nproc)" "$@"
