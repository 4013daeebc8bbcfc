#!/bin/sh
# Builds the console and the batch runner (and the libraries they link, no
# tests) and starts the console.
set -e
cd "$(dirname "$0")/.."
sh scripts/build.sh ohmix ohmix-run
if [ ! -x build/ohmix/console/ohmix ]; then
    echo "OHMIX: the console program is not built yet."
    exit 1
fi
exec build/ohmix/console/ohmix "$@"
