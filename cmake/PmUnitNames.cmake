# pm_check_unit_names(<name> SOURCES <files...> LIBS <targets...> [INCLUDES <dirs...>]
#                     [DEFINITIONS <definitions...>]): compile every file of a library or a test
# folder in one translation unit, as no batch of the real build does. A name that two of the
# files keep to themselves then fails here, with both places named, whichever batches the day's
# file list cuts: a new file no longer breaks the files after it. The object is never linked, so
# it is compiled without optimisation, debug information or sanitizers.
function(pm_check_unit_names name)
  cmake_parse_arguments(U "" "" "SOURCES;LIBS;INCLUDES;DEFINITIONS" ${ARGN})
  set(text "// Every file of ${name} in one unit: see pm_check_unit_names.\n")
  foreach(src IN LISTS U_SOURCES)
    string(APPEND text "#include \"${src}\"\n")
  endforeach()
  set(unit "${CMAKE_CURRENT_BINARY_DIR}/unitnames/${name}.cpp")
  # Rewritten only when the file list changes, so that a build without changes compiles nothing.
  set(old "")
  if(EXISTS "${unit}")
    file(READ "${unit}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${unit}" "${text}")
  endif()
  add_library(${name}_unitnames OBJECT "${unit}")
  set_target_properties(${name}_unitnames PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF
    AUTORCC OFF)
  target_link_libraries(${name}_unitnames PRIVATE ${U_LIBS})
  target_include_directories(${name}_unitnames PRIVATE ${U_INCLUDES})
  target_compile_definitions(${name}_unitnames PRIVATE ${U_DEFINITIONS})
  target_compile_options(${name}_unitnames PRIVATE -O0 -g0 -w -fno-sanitize=all)
endfunction()
