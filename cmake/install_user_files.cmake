# Run by make install after the program's files are in place: the default settings file
# when the installation has none, and the desktop's menu entry with the icon.
# CMAKE_INSTALL_PREFIX is the install-time prefix (cmake --install --prefix changes it).

set(_settings "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/Kelvad.ini")
if(EXISTS "${_settings}")
  message(STATUS "Kept the existing settings: ${_settings}")
else()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE FILE RENAME Kelvad.ini
       FILES "${KELVAD_DEFAULT_INI}")
endif()

if(NOT KELVAD_INSTALL_DESKTOP_ENTRY)
  return()
endif()
set(_data_home "${KELVAD_XDG_DATA_HOME}")
if(_data_home STREQUAL "" AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  set(_data_home "$ENV{XDG_DATA_HOME}")
endif()
if(_data_home STREQUAL "" AND DEFINED ENV{HOME})
  set(_data_home "$ENV{HOME}/.local/share")
endif()
if(_data_home STREQUAL "")
  message(STATUS "No HOME nor XDG_DATA_HOME: no menu entry installed")
  return()
endif()

# The menu entry runs the installed program by its absolute path, quoted as the desktop
# entry format wants it (the characters " ` $ \ escaped inside the quotes, and every
# backslash doubled once more by the format's string escapes; "%" is written "%%").
set(_program "${CMAKE_INSTALL_PREFIX}/kelvad")
string(REPLACE "\\" "\\\\" _quoted "${_program}")
foreach(_char "\"" "`" "$")
  string(REPLACE "${_char}" "\\${_char}" _quoted "${_quoted}")
endforeach()
string(REPLACE "\\" "\\\\" _quoted "${_quoted}")
string(REPLACE "%" "%%" _quoted "${_quoted}")
file(READ "${KELVAD_DESKTOP_SOURCE}" _entry)
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=@KELVAD_EXEC@" _entry "${_entry}")
string(REPLACE "@KELVAD_EXEC@" "\"${_quoted}\"" _entry "${_entry}")
file(MAKE_DIRECTORY "${KELVAD_STAGING_DIR}")
file(WRITE "${KELVAD_STAGING_DIR}/kelvad.desktop" "${_entry}")
file(INSTALL DESTINATION "${_data_home}/applications" TYPE FILE
     FILES "${KELVAD_STAGING_DIR}/kelvad.desktop")
file(INSTALL DESTINATION "${_data_home}/icons/hicolor/64x64/apps" TYPE FILE
     FILES "${KELVAD_ICON_SOURCE}")
file(INSTALL DESTINATION "${_data_home}/man/man1" TYPE FILE FILES "${KELVAD_MAN_SOURCE}")
