# cmake -DPM_SOURCE_DIR=... -DWORK=... -DGENERATOR=... -P checkunitnames.cmake
# The unit-names check passes on files whose private names differ, and fails, naming the name,
# once a file brings back a name another file keeps.
function(build_fixture plant result output)
  set(binary "${WORK}/plant-${plant}")
  file(REMOVE_RECURSE "${binary}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${PM_SOURCE_DIR}/tests/cmake/unitnames"
      -B "${binary}" -G "${GENERATOR}" -DPM_SOURCE_DIR=${PM_SOURCE_DIR} -DPM_PLANT=${plant}
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the fixture did not configure:\n${out}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${binary}"
    RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${built} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

build_fixture(OFF built out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "files with names of their own failed the check:\n${out}")
endif()
build_fixture(ON built out)
if(built EQUAL 0)
  message(FATAL_ERROR "a planted duplicate private name passed the check")
endif()
if(NOT out MATCHES "stepLimit")
  message(FATAL_ERROR "the check failed without naming the duplicate:\n${out}")
endif()
message(STATUS "the planted stepLimit failed the check, as it should")
