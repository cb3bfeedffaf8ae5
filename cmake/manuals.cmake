# The manuals Lisezmoi.pdf (French) and LisezmoiEN.pdf (English), laid out at build time by
# our own make_manual from the sources in resources/help, and the default settings file
# beside the built program. Included by the top-level CMakeLists.txt (GTK builds only).

# The triangle figure of the manuals is solved by the core and drawn by the figure window's
# Cairo drawing (kelvad_figure_drawing, cmake/figure_drawing.cmake): no GTK.
add_executable(make_manual ${CMAKE_SOURCE_DIR}/tools/make_manual.cpp)
target_link_libraries(make_manual PRIVATE kelvad_figure_drawing PkgConfig::PANGOCAIRO)

# Source text and manual name, per language extension ("" is French).
set(KELVAD_MANUALS
  "${CMAKE_SOURCE_DIR}/resources/help/manual-fr.txt|Lisezmoi.pdf"
  "${CMAKE_SOURCE_DIR}/resources/help/manual-en.txt|LisezmoiEN.pdf")
set(KELVAD_MANUAL_FILES)
# The screenshots a manual shows (its "@figure <picture>.png" lines).
file(GLOB KELVAD_MANUAL_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/*.png)
foreach(_manual ${KELVAD_MANUALS})
  string(REPLACE "|" ";" _pair "${_manual}")
  list(GET _pair 0 _source)
  list(GET _pair 1 _pdf)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${_pdf}
    COMMAND ${CMAKE_COMMAND} -E env ${KELVAD_SANITIZER_ENV} $<TARGET_FILE:make_manual> ${_source} ${CMAKE_BINARY_DIR}/${_pdf}
    DEPENDS make_manual ${_source} ${KELVAD_MANUAL_PICTURES}
    COMMENT "Laying out the manual ${_pdf}" VERBATIM)
  list(APPEND KELVAD_MANUAL_FILES ${CMAKE_BINARY_DIR}/${_pdf})
endforeach()
add_custom_target(manuals ALL DEPENDS ${KELVAD_MANUAL_FILES})
if(TARGET ui_tests)
  add_dependencies(ui_tests manuals)
endif()

# The default settings (two languages, French selected) go beside the built program only
# when no Kelvad.ini is there: the settings a user or a test wrote are never replaced.
set(KELVAD_DEFAULT_INI ${CMAKE_SOURCE_DIR}/resources/Kelvad.ini.default)
add_custom_target(default_settings ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${KELVAD_DEFAULT_INI} -DTARGET=${CMAKE_BINARY_DIR}/Kelvad.ini
          -P ${CMAKE_SOURCE_DIR}/cmake/copy_if_absent.cmake
  VERBATIM)
if(TARGET ui_tests)
  # The English window test starts from the shipped defaults.
  target_compile_definitions(ui_tests PRIVATE KELVAD_DEFAULT_INI="${KELVAD_DEFAULT_INI}")
endif()
