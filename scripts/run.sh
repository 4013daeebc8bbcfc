#!/bin/sh
# Builds OHMIX and starts its console.
set -e
cd "$(dirname "$0")/.."
sh scripts/build.sh
if [ ! -x build/ohmix/console/ohmix ]; then
    echo "OHMIX: the console program is not built yet."
    exit 1
fi
exec build/ohmix/console/ohmix "$@"
