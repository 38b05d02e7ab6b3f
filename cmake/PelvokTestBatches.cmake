# Test files compile in batches: a batch is one translation unit that reads
# the headers its files include once and then includes each file inside a
# namespace of its own. Most of a test file's compile time goes to reading
# GoogleTest, the host's headers and nlohmann::json and to instantiating their
# templates; a batch does that once for all its files. The namespaces keep
# apart what the files define in anonymous namespaces (kArgs, fixtures,
# helpers), so a test file is written as if it were compiled alone.
#
# A file that opens a named namespace (to reach a fixture's namespace, say)
# is compiled on its own: inside a batch that namespace would be a new one.
# PELVOK_TEST_BATCH_SIZE=1 compiles every file on its own.

set(PELVOK_TEST_BATCH_SIZE 8 CACHE STRING "Test files compiled together in one batch (1: each on its own)")
set(PELVOK_TEST_BATCH_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PelvokTestBatch.cmake)

# Sets <out> to the sources that build a test target from the test files
# given: the batch files, and the files compiled on their own. Batches hold
# files of one directory, in name order.
function(pelvok_test_batches out target)
  set(result "")
  set(dirs "")
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} opens_namespace REGEX "^namespace [A-Za-z_][A-Za-z_0-9]* {")
    if(PELVOK_TEST_BATCH_SIZE LESS_EQUAL 1 OR opens_namespace)
      list(APPEND result ${src})
    else()
      get_filename_component(dir ${src} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${dir}" key)
      list(APPEND dirs ${key})
      list(APPEND files_${key} ${src})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)

  # One entry per batch, its files joined by "|".
  set(batches "")
  foreach(key IN LISTS dirs)
    list(SORT files_${key})
    set(batch "")
    foreach(src IN LISTS files_${key})
      list(APPEND batch ${src})
      list(LENGTH batch n)
      if(n EQUAL PELVOK_TEST_BATCH_SIZE)
        string(REPLACE ";" "|" joined "${batch}")
        list(APPEND batches ${joined})
        set(batch "")
      endif()
    endforeach()
    if(batch)
      string(REPLACE ";" "|" joined "${batch}")
      list(APPEND batches ${joined})
    endif()
  endforeach()

  set(index 0)
  foreach(joined IN LISTS batches)
    string(REPLACE "|" ";" batch "${joined}")
    list(LENGTH batch n)
    if(n EQUAL 1)
      list(APPEND result ${batch})
      continue()
    endif()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${index}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DSOURCES=${joined}" -P ${PELVOK_TEST_BATCH_SCRIPT}
      DEPENDS ${batch} ${PELVOK_TEST_BATCH_SCRIPT}
      COMMENT "Batching test files of ${target} (${index})"
      VERBATIM)
    list(APPEND result ${output})
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Compile options of a test program's own sources, given the headers to
# precompile (the ones nearly every file of the program reads).
#  - The headers are precompiled whatever PELVOK_PCH says: a batch then reads
#    little more than its test files.
#  - The tests' own code needs no optimiser; the module and host code they
#    link keeps the build type's flags. -Og halves the time a test file takes
#    to compile against -O2, and keeps the debug information usable.
#  - With RelWithDebInfo the tests' own code carries line tables only (-g1):
#    backtraces and sanitizer reports still name file and line, and full
#    debug information, which costs a third of a test file's compile time,
#    is for Debug builds.
#  - GCC warns about a class whose base lives in an anonymous namespace when
#    the class is defined outside the main file, which in a batch every test
#    file is.
function(pelvok_test_program target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og> $<$<CONFIG:RelWithDebInfo>:-g1>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND PELVOK_TEST_BATCH_SIZE GREATER 1)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
