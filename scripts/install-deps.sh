#!/usr/bin/env bash
# Installs the Debian packages TUVRA needs to build, test and run; only the
# missing ones, and nothing from anywhere but Debian's archive. Packages
# named as arguments (tools of another script) are installed the same way.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n
    libsqlite3-dev sqlite3 unzip
    libzip-dev
    libgtest-dev
    fonts-liberation2
    poppler-utils
    libxlsxwriter-dev
    mdbtools-dev
    tzdata
    clang libclang-rt-14-dev
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Instalando pacotes: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
