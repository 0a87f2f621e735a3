# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends, computed by dpkg-shlibdeps
# from the built program and transfer module. CPack's own computation would also add ldconfig
# calls to maintainer scripts for the private module under /usr/lib/zephlin, which needs none;
# those scripts would also keep the package in state "rc" after apt remove.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "${CPACK_PACKAGE_DIRECTORY}/shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")  # dpkg-shlibdeps wants one, even empty
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_ZEPHLIN_ELF_FILES}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_ZEPHLIN_ELF_FILES}: ${errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
  file(REMOVE_RECURSE "${work}")
endif()
