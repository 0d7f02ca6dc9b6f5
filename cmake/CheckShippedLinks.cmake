# Fails when a shipped program links a test library: the test host, the recording
# fakes or the test framework.
#
#   cmake -DLISTS="<build>/shipped-links/mirvex.txt;..." -P CheckShippedLinks.cmake
#
# Each list (written at configure time by mirvex_write_shipped_links) names every
# library the program links, followed through the declared dependencies.
set(failed "")
foreach(list ${LISTS})
  if(NOT EXISTS "${list}")
    message(SEND_ERROR "no link list ${list}")
    continue()
  endif()
  get_filename_component(program "${list}" NAME_WE)
  file(STRINGS "${list}" libs)
  set(count 0)
  foreach(lib ${libs})
    math(EXPR count "${count} + 1")
    if(lib MATCHES "^(engine_testing|engine_fakes)$" OR lib MATCHES "(^|[:/_])(gtest|gmock|GTest)")
      list(APPEND failed "${program} links ${lib}")
    endif()
  endforeach()
  if(count EQUAL 0)
    list(APPEND failed "${program}: the link list is empty")
  endif()
  message(STATUS "${program}: ${count} libraries")
endforeach()
if(failed)
  string(REPLACE ";" "\n  " text "${failed}")
  message(FATAL_ERROR "a shipped program links a test library:\n  ${text}")
endif()
