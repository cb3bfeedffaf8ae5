# ctest: installs the build into a scratch directory (HOME and XDG_DATA_HOME pointed inside
# it, so nothing of the user's is touched) and checks what make install promises: the
# program, data files, manuals and default settings together; a menu entry running the
# installed program; and settings already present kept on a second install.
# cmake -DBUILD=<build dir> -DSCRATCH=<scratch dir> -P install_test.cmake

file(REMOVE_RECURSE "${SCRATCH}")
set(_prefix "${SCRATCH}/with space")
set(_home "${SCRATCH}/home")
file(MAKE_DIRECTORY "${_home}")

function(install_once)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${_home} --unset=XDG_DATA_HOME --unset=DESTDIR
            ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${_prefix}"
    RESULT_VARIABLE _result OUTPUT_QUIET)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${_result}")
  endif()
endfunction()

install_once()
foreach(_file kelvad kelvad-calc man/man1/kelvad-calc.1 Kelvad.ini Kelvad.cnf KelvadEN.cnf LangageEN.lng Lisezmoi.pdf LisezmoiEN.pdf)
  if(NOT EXISTS "${_prefix}/${_file}")
    message(FATAL_ERROR "not installed: ${_file}")
  endif()
endforeach()
file(READ "${_prefix}/Kelvad.ini" _ini)
if(NOT _ini MATCHES "Ext2=EN" OR NOT _ini MATCHES "Nb_lng=2")
  message(FATAL_ERROR "the default settings do not offer English:\n${_ini}")
endif()
set(_entry_file "${_home}/.local/share/applications/kelvad.desktop")
if(NOT EXISTS "${_entry_file}" OR NOT EXISTS "${_home}/.local/share/icons/hicolor/64x64/apps/kelvad.png")
  message(FATAL_ERROR "no menu entry or icon under ${_home}/.local/share")
endif()
file(READ "${_entry_file}" _entry)
string(FIND "${_entry}" "\nExec=\"${_prefix}/kelvad\"\n" _exec)
if(_exec EQUAL -1)
  message(FATAL_ERROR "the menu entry does not run the installed program:\n${_entry}")
endif()

if(NOT EXISTS "${_home}/.local/share/man/man1/kelvad-calc.1")
  message(FATAL_ERROR "no manual page of kelvad-calc under ${_home}/.local/share/man")
endif()
# The installed kelvad-calc finds its configurations beside itself.
execute_process(COMMAND "${_prefix}/kelvad-calc" --config Orthodromie φD=48°51.4 φA=40°42.8 G=76°21.5
                WORKING_DIRECTORY "${_home}" OUTPUT_VARIABLE _calc RESULT_VARIABLE _calc_status)
if(NOT _calc_status EQUAL 0 OR NOT _calc STREQUAL "Dist=3149.71@M Rf=233.704 Ri=291.794\n")
  message(FATAL_ERROR "the installed kelvad-calc: status ${_calc_status}, output:\n${_calc}")
endif()

# The user's settings survive a second installation.
file(WRITE "${_prefix}/Kelvad.ini" "[CONST]\nRayon_util=6371\n")
install_once()
file(READ "${_prefix}/Kelvad.ini" _ini)
if(NOT _ini STREQUAL "[CONST]\nRayon_util=6371\n")
  message(FATAL_ERROR "the installation replaced the user's settings:\n${_ini}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
