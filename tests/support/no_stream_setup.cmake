# Checks that the programs set up no C++ standard stream before main(): a translation unit
# that includes <iostream> gives the program a call of std::ios_base::Init's constructor,
# which then builds the standard streams and the classic locale in every run, a conversion
# on an empty file included. The programs write to standard error through TextOutput.
#
#   cmake -DNM=<nm> -DPROGRAMS=<program>[;<program>...] -P no_stream_setup.cmake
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
    list(APPEND failed ${program})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "These programs set up the C++ standard streams before main() "
                      "(a source includes <iostream>): ${failed}")
endif()
message(STATUS "No C++ standard streams set up before main(): ${PROGRAMS}")
