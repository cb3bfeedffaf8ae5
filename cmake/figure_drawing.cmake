# Drawing a figure model with Cairo and Pango (to the screen and to PNG, SVG and PDF files)
# needs no GTK: a library of its own, which the windows, kelvad-calc's figures and the manual
# generator share, so that the window and the command line write the same files.
include_guard(GLOBAL)

pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo-pdf cairo-svg)
get_target_property(_pango_inc PkgConfig::PANGOCAIRO INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::PANGOCAIRO PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_pango_inc}")
set(FIGURE_DRAWING_SOURCES ${CMAKE_SOURCE_DIR}/src/figure/figure_draw_gtk.cpp ${CMAKE_SOURCE_DIR}/src/figure/working_draw_gtk.cpp
    ${CMAKE_SOURCE_DIR}/src/figure/paper_export_gtk.cpp)
add_library(kelvad_figure_drawing STATIC ${FIGURE_DRAWING_SOURCES})
target_link_libraries(kelvad_figure_drawing PUBLIC kelvad_core PkgConfig::PANGOCAIRO)
target_compile_options(kelvad_figure_drawing PRIVATE -Os)
