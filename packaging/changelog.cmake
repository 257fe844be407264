# Writes the Debian changelog of a native package from NEWS.md: one entry a
# release, its items as the entry's lines, dated by its heading.
# cmake -DNEWS=NEWS.md -DPACKAGE=ardix -DMAINTAINER="Name <address>" -DOUTPUT=changelog -P changelog.cmake
file(STRINGS ${NEWS} lines ENCODING UTF-8)
set(changelog "")
set(entry "")
# Closes the entry in hand, its trailer naming the maintainer and the release's date.
macro(close_entry)
  if(entry)
    execute_process(COMMAND date -u -R -d "${date} 00:00:00" OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "${entry}\n -- ${MAINTAINER}  ${when}\n\n")
    set(entry "")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    close_entry()
    set(date ${CMAKE_MATCH_2})
    set(entry "${PACKAGE} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
  elseif(entry AND line MATCHES "^- (.*)$")
    string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
  elseif(entry AND line MATCHES "^  +(.*)$")
    string(APPEND entry "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
close_entry()
file(WRITE ${OUTPUT} "${changelog}")
