# The Debian package: scripts/package.sh runs "cpack -G DEB" in a build folder and gets
# zelvaron_<version>_amd64.deb with both programs and the update program, the desktop integration, the manual pages
# and the shell completion. Its dependencies are computed from the programs' libraries.
include(GNUInstallDirs)

set(ZELVARON_PACKAGE_MAINTAINER "Zelvaron developers <zelvaron@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(package_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

# Debian wants the copyright note and the changelog of every package in its doc folder.
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/zelvaron)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(zelvaron_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${doc_folder})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvaron)
set(CPACK_PACKAGE_VERSION ${package_version})
set(CPACK_PACKAGE_CONTACT ${ZELVARON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "directory backup with selection rules, check file and compression")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop program cannot open a window without a platform plugin, which no library it
# links names; Qt's own dialogs speak German with its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The update program hands a downloaded package to the desktop's installer through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
# "zelvaron-cli schedule" hands its timers to the user's service manager.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "systemd, bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack indents its lines and puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zelvaron backs up a list of source directories into target directories with
a German user interface. Files are chosen by name patterns, dates and the
archive flag; a check file skips unchanged files; each file can be stored as
a ZIP archive. Up to three jobs run in parallel, and a copy takes the name of
its target only when it is complete.

The package holds the desktop program zelvaron and the command-line program
zelvaron-cli, which runs projects unattended, prints the record files as
UTF-8, reports results as JSON and schedules backups as systemd user timers.")
include(CPack)
