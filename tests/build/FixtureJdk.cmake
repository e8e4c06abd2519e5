# A JDK whose javac cannot compile for a release that a target asks for (JDK 20 and later dropped
# Java 7): the configure names the JDK, the target and what it needs, and goes on; the targets
# that do not need it build; the whole build stops on that target with the same words instead of
# javac's bare "release version 7 not supported". A JDK that takes the release says nothing.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P FixtureJdk.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
# Two JDK homes as the build sees them: a javac that refuses releases before 8, as JDK 25's does,
# and one that takes every release. Neither compiles anything: the targets only need to run it.
foreach(jdk new old)
  if(jdk STREQUAL "new")
    set(refuse [=[
for a in "$@"; do
  if [ "$previous" = --release ] && [ "$a" -lt 8 ]; then
    echo "error: release version $a not supported" >&2
    echo "Usage: javac <options> <source files>" >&2
    exit 2
  fi
  previous=$a
done
]=])
  else()
    set(refuse "")
  endif()
  file(WRITE "${WORK_DIR}/scratch/javac" "#!/bin/sh\n${refuse}exit 0\n")
  file(COPY "${WORK_DIR}/scratch/javac" DESTINATION "${WORK_DIR}/jdk-${jdk}/bin"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
file(REAL_PATH "${WORK_DIR}" work)
set(project "${WORK_DIR}/project")
file(WRITE "${project}/Old.java" "class Old {}\n")
file(WRITE "${project}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(FixtureJdk NONE)
list(APPEND CMAKE_MODULE_PATH \"${SOURCE_DIR}/cmake\")
include(NuvixJava)
nuvix_java_classes(legacy_fixtures OUTPUT_DIR \"\${CMAKE_BINARY_DIR}/legacy\" RELEASE 7
  SOURCES \"\${CMAKE_SOURCE_DIR}/Old.java\")
nuvix_java_classes(product_classes OUTPUT_DIR \"\${CMAKE_BINARY_DIR}/product\" RELEASE 8
  SOURCES \"\${CMAKE_SOURCE_DIR}/Old.java\")
add_subdirectory(old)
")
file(WRITE "${project}/old/CMakeLists.txt" "nuvix_java_classes(old_fixtures OUTPUT_DIR \"\${CMAKE_CURRENT_BINARY_DIR}/classes\"
  RELEASE 7 SOURCES \"\${CMAKE_SOURCE_DIR}/Old.java\")
")

set(failures 0)
# check(<what> <condition...>): counts and reports a failed check with the last outputs.
macro(check what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "${what}\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# needed(<who> <out>): what the configure and the build say of the targets <who>.
function(needed who out)
  set(text "The JDK ${work}/jdk-new cannot compile for Java 7 (its javac says: error: release version 7 not "
           "supported), needed by ${who}. The targets that do not need it still build. For the whole build and its "
           "tests, configure with a JDK whose javac takes --release 7 (JDK 9 to 19, such as "
           "/usr/lib/jvm/java-17-openjdk-amd64 of the Debian package openjdk-17-jdk): -DNUVIX_JAVA_HOME=<home>.")
  string(JOIN "" text ${text})
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(build "${WORK_DIR}/build")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${project}" -B "${build}" -DNUVIX_JAVA_HOME=${work}/jdk-new
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " said "${err}")
needed("legacy_fixtures (.), old_fixtures (old)" both)
string(FIND "${said}" "${both}" at)
string(REGEX MATCHALL "cannot compile for Java" warnings "${said}")
list(LENGTH warnings count)
check("a JDK without Java 7: the configure goes on and names, once, the JDK and the targets that need it"
  status EQUAL 0 AND NOT at EQUAL -1 AND count EQUAL 1)

execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --target product_classes
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("the targets that do not need Java 7 build" status EQUAL 0)

execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --target old_fixtures
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
needed("old_fixtures (old)" one)
string(FIND "${out}${err}" "${one}" at)
check("a target that needs Java 7 stops the build, naming itself, the JDK and what it needs"
  NOT status EQUAL 0 AND NOT at EQUAL -1)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "cannot compile for Java 7 (its javac says: error: release version 7 not supported)" at)
check("so does the whole build" NOT status EQUAL 0 AND NOT at EQUAL -1)

execute_process(COMMAND ${CMAKE_COMMAND} -S "${project}" -B "${build}" -DNUVIX_JAVA_HOME=${work}/jdk-old
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "cannot compile for Java" at)
check("a JDK that takes Java 7 says nothing of it" status EQUAL 0 AND at EQUAL -1)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("and the whole build goes through on it" status EQUAL 0)

if(failures EQUAL 0)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
