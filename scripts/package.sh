#!/usr/bin/env bash
# Builds the Debian package tuvra_VERSION_amd64.deb in build/release from the
# release preset and the install rules, then checks it: lintian, the menu
# entry, the AppStream metainfo. Installs the missing tools first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh dpkg-dev fakeroot file lintian desktop-file-utils appstream help2man

desktop-file-validate packaging/tuvra.desktop
appstreamcli validate --no-net packaging/*.metainfo.xml

cmake --preset release -DTUVRA_MANUAL_CLI=ON >/dev/null
cmake --build --preset release -j "$(nproc)"
rm -f build/release/tuvra_*.deb
(cd build/release && cpack --config CPackConfig.cmake)

deb=$(ls build/release/tuvra_*.deb)
# Errors fail the build; warnings are shown.
lintian --fail-on error "$deb"
echo "Pacote: $deb"
