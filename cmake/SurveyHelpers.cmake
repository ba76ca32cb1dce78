# Helpers shared by the folder builds: one library per folder, one test program per folder.

# survey_library(<target> [QT]): a static library of every .cc file in the calling folder.
function(survey_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cc$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cc$")
  endif()
  if(NOT SURVEY_CODEPAGE STREQUAL "TABLE")
    list(FILTER sources EXCLUDE REGEX "_table\\.cc$")
  endif()
  if(NOT SURVEY_CODEPAGE STREQUAL "WIN32")
    list(FILTER sources EXCLUDE REGEX "_win32cp\\.cc$")
  endif()
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    # A folder whose code is still to come builds as an empty library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cc)
    file(WRITE ${empty} "// Nothing here yet.\n")
    set(sources ${empty})
  endif()
  add_library(${target} STATIC ${sources} ${resources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# survey_tests(<name> LIBS <libs...> [QT] [DESKTOP]): one test program of every *_test.cc in the
# folder. DESKTOP: its tests open windows on wine's one desktop, where the focus and the active
# window are shared by every program; in a Windows build they never run beside one another.
function(survey_tests name)
  cmake_parse_arguments(ARG "QT;DESKTOP" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  if(NOT sources)
    return()
  endif()
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cc)
  add_executable(${name} ${sources} ${helpers})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support qt_test_main Qt6::Test
                          GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    SURVEY_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    SURVEY_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
    SURVEY_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(CMAKE_CROSSCOMPILING AND WIN32)
    # Run under wine with the shared wine process; see cmake/WindowsCrossTests.cmake.
    list(APPEND ARG_LABELS windows)
    list(APPEND props TIMEOUT 120)
    if(TARGET wine_session)
      list(APPEND props FIXTURES_REQUIRED survey_wine)
    endif()
    if(ARG_DESKTOP)
      list(APPEND props RESOURCE_LOCK survey_wine_desktop)
    endif()
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
