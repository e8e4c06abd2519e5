# The tests' temporary folder, made empty before a test run (STEP=prepare) and checked after it
# (STEP=check): what the tests left there is named, and the folder goes.
#   cmake -DSTEP=prepare|check -DNAME=<the folder's name> -P TempGuard.cmake
# The folder is NUVIX_TESTS_TMPDIR, which ctest sets; this removes nothing but a folder of that
# name.
set(folder "$ENV{NUVIX_TESTS_TMPDIR}")
get_filename_component(name "${folder}" NAME)
if(folder STREQUAL "" OR NOT name STREQUAL NAME)
  message("No temporary folder of a test run here (ctest was started in a folder below the build's top): nothing to do.")
  return()
endif()

if(STEP STREQUAL "prepare")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  return()
endif()

if(NOT IS_DIRECTORY "${folder}")
  message(FATAL_ERROR "The tests' temporary folder ${folder} is gone: a test removed its TMPDIR.")
endif()
file(GLOB left RELATIVE "${folder}" LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
list(REMOVE_ITEM left "." "..")
list(REMOVE_DUPLICATES left)
list(SORT left)
set(said "")
foreach(entry IN LISTS left)
  if(IS_DIRECTORY "${folder}/${entry}")
    string(APPEND said "  ${entry}/\n")
  else()
    string(APPEND said "  ${entry}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${folder}")
if(left)
  message(FATAL_ERROR "Tests left these in their temporary folder ${folder} (removed now):\n${said}")
endif()
