# Run after each build of a test program (ardix_gtests, tests/CMakeLists.txt): writes into OUTPUT
# the fixtures the program holds that FILTER picks, as the list `fixtures`.
# Usage: cmake -D EXECUTABLE=PROGRAM -D FILTER=GTEST_FILTER -D OUTPUT=FILE -P list_fixtures.cmake
set(arguments --gtest_list_tests)
if(FILTER)
  list(APPEND arguments --gtest_filter=${FILTER})
endif()
execute_process(COMMAND ${EXECUTABLE} ${arguments} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} could not list its tests (${status}):\n${listing}")
endif()

# A fixture's line is its name and a full stop, perhaps with a comment naming its type parameter;
# its cases follow, indented.
string(REPLACE "\n" ";" lines "${listing}")
set(fixtures "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    list(APPEND fixtures ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT fixtures)
  message(FATAL_ERROR "The filter ${FILTER} picks no fixture of ${EXECUTABLE}")
endif()

list(JOIN fixtures "]==] [==[" quoted)
file(WRITE ${OUTPUT} "set(fixtures [==[${quoted}]==])\n")
