# make install: the program, its data files, the manuals and (only when none is there) the
# default settings together in one directory the user can write, since Kelvad keeps its
# settings beside itself; then a menu entry and the icon for the desktop.
# Included by the top-level CMakeLists.txt (GTK builds only).

# KELVAD_SYSTEM_INSTALL: the system-wide layout of the Debian package instead (make deb).
option(KELVAD_SYSTEM_INSTALL "Install system-wide (bin/, share/kelvad/) and build the Debian package" OFF)
if(KELVAD_SYSTEM_INSTALL)
  include(${CMAKE_CURRENT_LIST_DIR}/system_install.cmake)
  return()
endif()

# The prefix is chosen once per build directory: CMake's own default (also in a build
# directory configured before this file existed) becomes the user's directory; a prefix the
# user set, or `make install PREFIX=...`, wins.
if(NOT DEFINED KELVAD_PREFIX_CHOSEN)
  if((CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
     AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local/share/kelvad" CACHE PATH
        "Directory of the installed program and its files" FORCE)
  endif()
  set(KELVAD_PREFIX_CHOSEN ON CACHE INTERNAL "The default install prefix has been chosen")
endif()
option(KELVAD_INSTALL_DESKTOP_ENTRY "Install the menu entry and the icon for the desktop" ON)
set(KELVAD_XDG_DATA_HOME "" CACHE PATH
    "Where the menu entry and icon go (empty: $XDG_DATA_HOME, else ~/.local/share, at install time)")

if(TARGET kelvad)
  install(TARGETS kelvad RUNTIME DESTINATION .)
endif()
# kelvad-calc beside Kelvad, so both read the same settings, configurations and languages;
# its manual page under the prefix, and with the menu entry where man finds it.
install(TARGETS kelvad-calc RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/resources/kelvad-calc.1 DESTINATION man/man1)
file(GLOB _installed_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/data/*)
install(FILES ${_installed_data} ${KELVAD_MANUAL_FILES} DESTINATION .)

install(CODE "set(KELVAD_DEFAULT_INI \"${KELVAD_DEFAULT_INI}\")
set(KELVAD_DESKTOP_SOURCE \"${CMAKE_SOURCE_DIR}/resources/kelvad.desktop\")
set(KELVAD_ICON_SOURCE \"${CMAKE_SOURCE_DIR}/resources/icons/kelvad.png\")
set(KELVAD_MAN_SOURCE \"${CMAKE_SOURCE_DIR}/resources/kelvad-calc.1\")
set(KELVAD_STAGING_DIR \"${CMAKE_BINARY_DIR}/install-staging\")
set(KELVAD_INSTALL_DESKTOP_ENTRY \"${KELVAD_INSTALL_DESKTOP_ENTRY}\")
set(KELVAD_XDG_DATA_HOME \"${KELVAD_XDG_DATA_HOME}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_user_files.cmake)

if(TARGET kelvad)
  add_test(NAME install.files_menu_entry_and_kept_settings
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/install-test
            -P ${CMAKE_SOURCE_DIR}/cmake/install_test.cmake)
endif()
