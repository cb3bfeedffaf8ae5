# The window library kelvad_ui (GTK 2): the toolkit layer, the windows and dialogs, the
# built-in pictures. Included by the top-level CMakeLists.txt for the program and its tests,
# and for the fuzz targets that drive real windows.

pkg_check_modules(GTK2 REQUIRED IMPORTED_TARGET gtk+-2.0)
# GTK's own headers are system headers: their warnings are not ours.
get_target_property(_gtk_inc PkgConfig::GTK2 INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::GTK2 PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_gtk_inc}")

file(GLOB UI_SOURCES CONFIGURE_DEPENDS
  src/toolkit/*.cpp src/files/*.cpp src/app/*.cpp
  src/messages/*.cpp src/state/*.cpp src/values/*.cpp src/solver/*.cpp
  src/ephemeris/*.cpp src/altitude/*.cpp src/gnomonic/*.cpp src/figure/*.cpp)
list(FILTER UI_SOURCES EXCLUDE REGEX "src/app/main\\.cpp$")
list(FILTER UI_SOURCES INCLUDE REGEX "(src/toolkit/|_(window|dialogs?|gtk)\\.cpp$)")

include(${CMAKE_SOURCE_DIR}/cmake/figure_drawing.cmake)
list(FILTER UI_SOURCES EXCLUDE REGEX "src/figure/(figure|working)_draw_gtk\\.cpp$|src/figure/paper_export_gtk\\.cpp$")

if(UI_SOURCES)
  add_library(kelvad_ui STATIC ${UI_SOURCES})
  target_link_libraries(kelvad_ui PUBLIC kelvad_core kelvad_figure_drawing PkgConfig::GTK2)
  # The windows run once per user action, never in a tight loop: optimised for size, they
  # leave the program fewer pages to map at start-up (the computing core keeps its speed).
  target_compile_options(kelvad_ui PRIVATE -Os)

  # Built-in pictures: the PNGs of resources/icons, named in icons.gresource.xml, compiled into
  # the program (no picture file lies beside it). Every picture is stored as raw pixels
  # (converted from the PNG by gdk-pixbuf-pixdata at build time), which gdk-pixbuf takes
  # straight from the program's own read-only data: no PNG decoding, no resource bundle to
  # open at start-up.
  find_program(GDK_PIXBUF_PIXDATA gdk-pixbuf-pixdata REQUIRED)
  set(_icons_dir ${CMAKE_SOURCE_DIR}/resources/icons)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_icons_dir}/icons.gresource.xml)
  file(READ ${_icons_dir}/icons.gresource.xml _pictures_xml)
  string(REGEX MATCHALL "<file alias=\"[^\"]+\">[^<]+</file>" _picture_entries "${_pictures_xml}")
  set(_pictures_dir ${CMAKE_BINARY_DIR}/generated/pictures)
  set(_picture_names "")
  set(_pixdata_files "")
  foreach(_entry IN LISTS _picture_entries)
    string(REGEX REPLACE "<file alias=\"([^\"]+)\">([^<]+)</file>" "\\1" _name "${_entry}")
    string(REGEX REPLACE "<file alias=\"([^\"]+)\">([^<]+)</file>" "\\2" _file "${_entry}")
    add_custom_command(OUTPUT ${_pictures_dir}/${_name}.pixdata
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures_dir}
      COMMAND ${GDK_PIXBUF_PIXDATA} ${_icons_dir}/${_file} ${_pictures_dir}/${_name}.pixdata
      DEPENDS ${_icons_dir}/${_file} VERBATIM)
    list(APPEND _picture_names ${_name})
    list(APPEND _pixdata_files ${_pictures_dir}/${_name}.pixdata)
  endforeach()
  set(_pictures_cpp ${CMAKE_BINARY_DIR}/generated/kelvad_pictures.cpp)
  string(REPLACE ";" "," _picture_names "${_picture_names}")
  add_custom_command(OUTPUT ${_pictures_cpp}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_pictures_cpp} -DPIXDATA_DIR=${_pictures_dir}
            "-DNAMES=${_picture_names}" -P ${CMAKE_SOURCE_DIR}/cmake/embed_pictures.cmake
    DEPENDS ${_pixdata_files} ${CMAKE_SOURCE_DIR}/cmake/embed_pictures.cmake VERBATIM)
  target_sources(kelvad_ui PRIVATE ${_pictures_cpp})
endif()

# What the window tests, the window benchmarks and the window fuzz targets share: a program
# directory of their own (tests/support).
add_library(kelvad_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/own_program_directory.cpp)
target_include_directories(kelvad_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(kelvad_test_support PUBLIC kelvad_core)
