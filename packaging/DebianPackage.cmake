# The Debian package, made by CPack from the install rules:
#   cpack -G DEB --config build/release/CPackConfig.cmake -B build/release/packages
# gives packages/prepocet_VERSION_ARCH.deb with everything `cmake --install`
# puts under /usr. tests/deb-package-test.sh builds, lints, installs and
# removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prepocet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Prepocet maintainers <maintainers@users.noreply.c-seed-e525c96f.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert WGS-84 positions into the Czech S-JTSK coordinates")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Prepocet is a small window that converts one WGS-84 position, as a GPS
receiver shows it, into the Czech national coordinate system S-JTSK: the
latitude, longitude and height on the Bessel ellipsoid and the plane
coordinates X, Y of the Krovak projection. Its texts are Czech.

The command prepocet-batch converts whole files of points in both
directions by one of four methods: helmert, the window's arithmetic (about
1 m in the Czech Republic); cuzk, the national transformation of the Czech
Office for Surveying, Mapping and Cadastre (CUZK) to a few centimetres with
Bpv normal heights; and jtsk03 and gku, the Slovak methods of the Geodetic
and Cartographic Institute (GKU) with Bpv heights from its DVRM05
quasigeoid. The grids of CUZK and GKU come with the package.]])

# The libraries' packages come from dpkg-shlibdeps. Qt's X11 platform
# plug-in, which no program links, is in libqt6gui6 with the library itself
# on Debian 12; Qt's own texts (the save dialog, the message boxes' buttons)
# in Czech are in its translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# Debian's files: programs stripped as dh_strip strips them, lintian's
# overrides, the release's time on every file, folders rwxr-xr-x whatever
# the umask, xz as dpkg-deb's own default.
set(CPACK_PREPOCET_STRIP ${CMAKE_STRIP})
set(CPACK_PREPOCET_SOURCE_DATE_EPOCH ${PREPOCET_RELEASE_EPOCH})
set(CPACK_PREPOCET_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/debian/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebianStaging.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
