# The window library kelvad_ui (GTK 2): the toolkit layer, the windows and dialogs, the
# built-in pictures. Included by the top-level CMakeLists.txt for the program and its tests,
# and for the fuzz targets that drive real windows.

pkg_check_modules(GTK2 REQUIRED IMPORTED_TARGET gtk+-2.0)
# GTK's own headers are system headers: their warnings are not ours.
get_target_property(_gtk_inc PkgConfig::GTK2 INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::GTK2 PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_gtk_inc}")

file(GLOB UI_SOURCES CONFIGURE_DEPENDS
  src/toolkit/*.cpp src/app/*.cpp
  src/messages/*.cpp src/state/*.cpp src/values/*.cpp src/solver/*.cpp
  src/ephemeris/*.cpp src/altitude/*.cpp src/gnomonic/*.cpp src/figure/*.cpp)
list(FILTER UI_SOURCES EXCLUDE REGEX "src/app/main\\.cpp$")
list(FILTER UI_SOURCES INCLUDE REGEX "(src/toolkit/|_(window|dialogs?|gtk)\\.cpp$)")
if(UI_SOURCES)
  add_library(kelvad_ui STATIC ${UI_SOURCES})
  target_link_libraries(kelvad_ui PUBLIC kelvad_core PkgConfig::GTK2)
  # The windows run once per user action, never in a tight loop: optimised for size, they
  # leave the program fewer pages to map at start-up (the computing core keeps its speed).
  target_compile_options(kelvad_ui PRIVATE -Os)

  # Built-in pictures: the PNGs of resources/icons compiled into the program as a GResource
  # (registered by the toolkit layer, so no picture file lies beside the program).
  # Every picture is stored as raw pixel data (GdkPixdata, converted from the PNG at build
  # time): gdk-pixbuf then takes the pixels straight from the program's own data, with no
  # content-type guessing and no PNG decoding at start-up.
  find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
  find_program(GDK_PIXBUF_PIXDATA gdk-pixbuf-pixdata REQUIRED)
  set(_icons_dir ${CMAKE_SOURCE_DIR}/resources/icons)
  file(GLOB _icon_files CONFIGURE_DEPENDS ${_icons_dir}/*.png)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_icons_dir}/icons.gresource.xml)
  file(READ ${_icons_dir}/icons.gresource.xml _pictures_xml)
  string(REGEX REPLACE "<file( |>)" "<file preprocess=\"to-pixdata\"\\1" _pictures_xml "${_pictures_xml}")
  set(_pictures_xml_file ${CMAKE_BINARY_DIR}/generated/icons.gresource.xml)
  file(WRITE ${_pictures_xml_file} "${_pictures_xml}")
  set(_pictures_cpp ${CMAKE_BINARY_DIR}/generated/kelvad_pictures.cpp)
  add_custom_command(OUTPUT ${_pictures_cpp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${CMAKE_COMMAND} -E env GDK_PIXBUF_PIXDATA=${GDK_PIXBUF_PIXDATA}
            ${GLIB_COMPILE_RESOURCES} --generate-source --manual-register --c-name kelvad_pictures
            --sourcedir=${_icons_dir} --target=${_pictures_cpp} ${_pictures_xml_file}
    DEPENDS ${_pictures_xml_file} ${_icon_files} VERBATIM)
  set_source_files_properties(${_pictures_cpp} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(kelvad_ui PRIVATE ${_pictures_cpp})
endif()

# What the window tests, the window benchmarks and the window fuzz targets share: a program
# directory of their own (tests/support).
add_library(kelvad_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/own_program_directory.cpp)
target_include_directories(kelvad_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(kelvad_test_support PUBLIC kelvad_core)
