# Run by cpack once it has made the packages: each debug symbol package is made again as dpkg and
# lintian expect it (mend_debug_package.sh).
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  if(file MATCHES "\\.ddeb$")
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/mend_debug_package.sh ${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
