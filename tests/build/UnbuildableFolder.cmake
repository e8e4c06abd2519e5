# A build folder whose path holds a character that CMake cannot build under: the configure says
# so in words, naming the folder and the character, before CMake's own checks stop on it.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P UnbuildableFolder.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(failures 0)
foreach(character IN ITEMS "\"" "#" ";" "<" ">")
  set(build "${WORK_DIR}/o'brien x${character}y/build")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  string(FIND "${said}" "The folder ${build} holds ${character} in its path, and CMake cannot build in a folder" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "a build folder holding ${character}: status ${status}\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures EQUAL 0)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
