# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (package g++-mingw-w64-x86-64,
# posix threads variant). Programs are linked statically, so they run without MinGW DLLs.
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
#
# (scripts/test-windows and scripts/build-windows do this.) The compilers are called by their
# -posix names: the plain names follow whichever thread model was installed last.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SURVEY_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SURVEY_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SURVEY_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SURVEY_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SURVEY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
