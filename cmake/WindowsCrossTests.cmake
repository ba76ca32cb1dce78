# Tests of a build cross-compiled for Windows (see cmake/mingw-w64-x86_64.cmake): GoogleTest
# is built from its sources with the cross compiler, and the test programs run under wine in
# a wine prefix of the build's own (build/.../wine-prefix, made ready by scripts/wine-prefix:
# Japanese locale and fonts, null graphics driver), so that nothing touches the home folder.
#
# Every test that runs under wine carries SURVEY_WINE_TEST_PROPERTIES (label "windows", the
# fixture survey_wine that keeps one wine process running for the whole run, a timeout):
#   gtest_discover_tests(<target> DISCOVERY_TIMEOUT 60 PROPERTIES ${SURVEY_WINE_TEST_PROPERTIES})
# survey_tests() adds them by itself.

set(SURVEY_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources built for cross builds (Debian package googletest)")
if(NOT EXISTS ${SURVEY_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${SURVEY_GTEST_SOURCE_DIR}")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# GoogleTest is built with its own warning options, not with the project's.
get_directory_property(survey_saved_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${SURVEY_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${survey_saved_options}")
# The native build finds the mocking headers beside GoogleTest's; so does this one.
target_include_directories(gtest SYSTEM INTERFACE ${SURVEY_GTEST_SOURCE_DIR}/googlemock/include)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(SURVEY_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(NOT SURVEY_WINE)
    message(FATAL_ERROR "wine64 not found: install Debian's wine64 and wine, or set "
                        "CMAKE_CROSSCOMPILING_EMULATOR")
  endif()
  find_program(SURVEY_WINESERVER NAMES wineserver wineserver64 PATHS /usr/lib/wine
               NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(SURVEY_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

  # One wine process for the whole test run: started by the fixture's first test, ended by
  # its last.
  add_executable(wine_session ${PROJECT_SOURCE_DIR}/tests/support/wine_session.cc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-session.in ${CMAKE_BINARY_DIR}/wine-session @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_test(NAME wine_session_start
           COMMAND ${CMAKE_BINARY_DIR}/wine-session start $<TARGET_FILE:wine_session>)
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP survey_wine
                       LABELS windows TIMEOUT 300)
  add_test(NAME wine_session_stop COMMAND ${CMAKE_BINARY_DIR}/wine-session stop)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP survey_wine
                       LABELS windows TIMEOUT 120)
endif()
set(SURVEY_WINE_TEST_PROPERTIES LABELS windows TIMEOUT 120)
if(TARGET wine_session)
  list(APPEND SURVEY_WINE_TEST_PROPERTIES FIXTURES_REQUIRED survey_wine)
endif()
