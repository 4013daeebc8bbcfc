#!/bin/sh
# Installs the Debian packages that building and testing OHMIX need, and
# those named on the command line, when any is missing.
set -e
packages="cmake g++ make ninja-build pkg-config qt6-base-dev libqt6opengl6-dev libtnt-dev libjama-dev bison libnlopt-dev libgtest-dev libgmock-dev libsuitesparse-dev coinor-libipopt-dev xvfb xauth imagemagick exfat-fuse exfatprogs fusefat dosfstools $*"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends $missing
