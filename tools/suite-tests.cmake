# Lists a GoogleTest program's test suites and writes one CTest test per suite, so each suite runs
# in one process: a sanitized program of the whole game costs seconds to start, and a start per
# test case cost more than most cases themselves.
# In: EXE (the program), OUT (the file written), ENV (the tests' environment), TIMEOUT, WORKDIR.
execute_process(COMMAND "${EXE}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${suite}")
    string(APPEND text "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    string(APPEND text "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]
                    ENVIRONMENT [==[${ENV}]==] TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${text}")
