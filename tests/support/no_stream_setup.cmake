# Checks that the programs set up no C++ standard stream before main(): a translation unit
# that includes <iostream> gives the program a call of std::ios_base::Init's constructor,
# which then builds the standard streams and the classic locale in every run, a conversion
# on an empty file included. The programs write to standard error through TextOutput.
# With NO_STREAM_CODE=ON a program may hold no part of the streams at all (no std::ios_base),
# as the programs linked with --gc-sections do: the C++ library's own file-system operations
# bring the streams' code and tables with them otherwise.
#
#   cmake -DNM=<nm> -DPROGRAMS=<program>[;<program>...] [-DNO_STREAM_CODE=ON]
#         -P no_stream_setup.cmake
if(NOT NM OR NOT PROGRAMS)
  message(FATAL_ERROR "usage: cmake -DNM=<nm> -DPROGRAMS=<programs> -P no_stream_setup.cmake")
endif()
set(failed "")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${NM} ${program} RESULT_VARIABLE result OUTPUT_VARIABLE symbols
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} ${program} failed (${result}): ${errors}")
  endif()
  # std::ios_base::Init::Init(), defined (static C++ library) or imported (shared one).
  if(symbols MATCHES "_ZNSt8ios_base4InitC[12]Ev")
    list(APPEND failed "${program} (std::ios_base::Init)")
  elseif(NO_STREAM_CODE AND symbols MATCHES "_ZNSt8ios_base")
    list(APPEND failed "${program} (std::ios_base)")
  endif()
endforeach()
if(failed)
  list(JOIN failed ", " failed)
  message(FATAL_ERROR "These programs hold the C++ standard streams (std::ios_base::Init: a "
                      "source includes <iostream>; std::ios_base: a library function that uses "
                      "a stream is linked in): ${failed}")
endif()
message(STATUS "No C++ standard streams set up before main(): ${PROGRAMS}")
