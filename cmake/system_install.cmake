# The system-wide installation (KELVAD_SYSTEM_INSTALL, prefix /usr) and its Debian package
# (`make deb`, CPack's DEB generator). The programs go to bin/ and their shipped files to
# share/kelvad/, where they find them from their own location; each user's settings are
# then kept in the XDG configuration directory (src/files/file_locations.h).
# Included by cmake/install.cmake (GTK builds only).

include(GNUInstallDirs)

# The project has no web address of its own yet: this must be set to the real one before the
# package is published (the metainfo's homepage and screenshots, the copyright's source).
set(KELVAD_HOMEPAGE "https://kelvad.example.org/" CACHE STRING
    "Kelvad's web address (homepage of the package and its metainfo)")
set(KELVAD_SCREENSHOT_URL "${KELVAD_HOMEPAGE}screenshots/" CACHE STRING
    "Where the metainfo's screenshots are published (docs/screenshots/ of the source)")
set(KELVAD_APPSTREAM_ID "org.kelvad.Kelvad" CACHE STRING "The AppStream component id")
set(KELVAD_RELEASE_DATE "2026-12-13" CACHE STRING "The date of the release the package carries")
set(KELVAD_MAINTAINER "The Kelvad developers <kelvad@example.org>" CACHE STRING "The package's maintainer")

set(_data ${CMAKE_INSTALL_DATADIR}/kelvad)
set(_package_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${_package_dir})

install(TARGETS kelvad kelvad-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB _shipped_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/data/*)
install(FILES ${_shipped_data} ${KELVAD_MANUAL_FILES} DESTINATION ${_data})
# The default settings: read until the user changes one, then copied to the user's own file.
install(FILES ${KELVAD_DEFAULT_INI} DESTINATION ${_data} RENAME Kelvad.ini)

# The manual page, compressed as Debian wants it (-n: no name nor time inside, so the same
# source gives the same file).
add_custom_command(OUTPUT ${_package_dir}/kelvad-calc.1.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/resources/kelvad-calc.1 > ${_package_dir}/kelvad-calc.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/kelvad-calc.1 VERBATIM)

# The application icon, drawn once by make_icon as SVG and at the theme's usual sizes.
set(KELVAD_ICON_SIZES 16 24 32 48 64 128 256)
set(_icon_outputs ${_package_dir}/kelvad.svg)
foreach(_size ${KELVAD_ICON_SIZES})
  list(APPEND _icon_outputs ${_package_dir}/kelvad-${_size}.png)
endforeach()
add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PkgConfig::PANGOCAIRO)
add_custom_command(OUTPUT ${_icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env ${KELVAD_SANITIZER_ENV} $<TARGET_FILE:make_icon> ${_package_dir} ${KELVAD_ICON_SIZES}
  DEPENDS make_icon COMMENT "Drawing the application icon" VERBATIM)
add_custom_target(package_files ALL DEPENDS ${_icon_outputs} ${_package_dir}/kelvad-calc.1.gz)

install(FILES ${_package_dir}/kelvad-calc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/kelvad.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_package_dir}/kelvad.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size ${KELVAD_ICON_SIZES})
  install(FILES ${_package_dir}/kelvad-${_size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME kelvad.png)
endforeach()

# The AppStream metainfo (what software centres show) and the machine-readable copyright
# file, whose license paragraph is LICENSE itself (each line indented, blank lines as " .").
configure_file(${CMAKE_SOURCE_DIR}/resources/package/kelvad.metainfo.xml.in
               ${_package_dir}/${KELVAD_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_package_dir}/${KELVAD_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _license)
string(STRIP "${_license}" _license)
string(REGEX REPLACE "[ \t]+\n" "\n" _license "${_license}")
string(REPLACE "\n" "\n " _license " ${_license}")
string(REGEX REPLACE "\n \n" "\n .\n" _license "${_license}")
string(REGEX REPLACE "\n \n" "\n .\n" _license "${_license}")
set(KELVAD_LICENSE_PARAGRAPHS "${_license}")
configure_file(${CMAKE_SOURCE_DIR}/resources/package/copyright.in ${_package_dir}/copyright @ONLY)
install(FILES ${_package_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvad)

# The Debian package: kelvad_<version>_<arch>.deb; dpkg-shlibdeps finds its dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KELVAD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for spherical trigonometry")
# The control file's Description: the summary, then this text (CPack indents its lines).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kelvad solves spherical and plane triangles and their applications: great-circle
routes, the sun's position and ephemeris, sextant altitude reduction and horizontal
sundials. kelvad-calc solves the same problems on the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KELVAD_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
