# cmake -DSOURCE=<file> -DTARGET=<file> -P copy_if_absent.cmake
# Copies SOURCE to TARGET only when TARGET does not exist (a file the user owns stays his).
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
