# mirvex_hot_sections(<executable> <list file>)
#   Lays the sections named in the list file (one input section a line, written
#   by scripts/hot-sections from a traced level run) side by side, each
#   kind in one block: code (.text.*), constants (.rodata.*) and zeroed data
#   (.bss.*). A run then faults in a few pages of the executable instead of pages
#   spread all over it. Only the optimised build without the sanitizers, where
#   each function and object has its own section, and only with a linker that
#   takes an INSERT script. A name that no object has any longer matches nothing,
#   and a line that is not a plain section name is left out: the list can be
#   stale, but never breaks the link.
function(mirvex_hot_sections target list)
  if(MIRVEX_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT EXISTS "${list}")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  # "NAME" or "OBJECT NAME", OBJECT being archive:member or an object file's name.
  file(STRINGS "${list}" lines REGEX "^([A-Za-z0-9_.+-]+(:[A-Za-z0-9_.+-]+)? )?\\.(text|rodata|bss)(\\.[A-Za-z0-9_.$]+)?$")
  set(text "")
  set(rodata "")
  set(bss "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^(([^ ]+) )?(\\.(text|rodata|bss).*)$" parts "${line}")
    string(APPEND ${CMAKE_MATCH_4} "    *${CMAKE_MATCH_2}(${CMAKE_MATCH_3})\n")
  endforeach()
  set(script "")
  # The code before the rest of the code; the constants and zeroed data after the
  # rest of theirs, which keeps them inside their own segments (before them come
  # the assignments that start a segment).
  foreach(kind text rodata bss)
    set(where AFTER)
    if(kind STREQUAL "text")
      set(where BEFORE)
    endif()
    if(NOT "${${kind}}" STREQUAL "")
      string(APPEND script "SECTIONS\n{\n  .${kind}.hot :\n  {\n${${kind}}  }\n}\nINSERT ${where} .${kind};\n")
    endif()
  endforeach()
  if(script STREQUAL "")
    return()
  endif()
  # Whether the linker takes such a script at all (ld.bfd and lld do, gold does not).
  set(probe "${CMAKE_BINARY_DIR}/generated/hot-sections-probe.ld")
  file(CONFIGURE OUTPUT "${probe}" CONTENT "SECTIONS\n{\n  .text.hot :\n  {\n    *(.text.main)\n  }\n}\nINSERT BEFORE .text;\n")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-T,${probe}" MIRVEX_HAVE_INSERT_SCRIPTS)
  if(NOT MIRVEX_HAVE_INSERT_SCRIPTS)
    return()
  endif()
  set(out "${CMAKE_BINARY_DIR}/generated/${target}-hot-sections.ld")
  file(CONFIGURE OUTPUT "${out}" CONTENT "/* From ${list} (cmake/HotSections.cmake). */\n${script}")
  target_link_options(${target} PRIVATE "-Wl,-T,${out}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${out}")
endfunction()
