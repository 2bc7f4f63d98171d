# The Debian package, made by CPack from the install rules:
#   cpack --config build/release/CPackConfig.cmake   (scripts/package.sh)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tuvra)
set(CPACK_PACKAGE_VENDOR "TUVRA")
set(CPACK_PACKAGE_CONTACT "TUVRA <suporte@tuvra.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "registro de fonogramas, titulares e obras com ISRC")
set(CPACK_PACKAGE_DESCRIPTION
    "O programa com que um produtor fonográfico mantém o registro exigido pela\n"
    "sua associação de direitos: titulares, obras e pot-pourris, fonogramas com\n"
    "o ISRC, titulares por categoria com os percentuais calculados e o arquivo\n"
    "de exportação enviado à associação. Inclui tuvra-cli, as mesmas operações\n"
    "sem janela.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tuvra.com.br/")
# Libraries the programs link: from the binaries (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Qt loads at run time and no binary links, so dpkg-shlibdeps cannot see it:
# the SQLite driver, the window-system plugins, Qt's Portuguese texts, and the
# fonts the reports are laid out with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
