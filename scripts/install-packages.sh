#!/usr/bin/env bash
# Installs the Debian packages named with apt, through sudo when not run as root.
set -euo pipefail
[ $# -gt 0 ] || exit 0
echo "Installing: $*"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run this as root or install sudo first." >&2; exit 1; }
  sudo=sudo
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
