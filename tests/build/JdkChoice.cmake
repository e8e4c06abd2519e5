# Configures a small project that includes cmake/NuvixJava.cmake again and again in one build
# folder, as a user configures an existing build with another JAVA_HOME or -DNUVIX_JAVA_HOME, and
# checks the JDK each configure takes and what it says.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P JdkChoice.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
# Three JDK homes as the choice sees them (a javac in bin), and one without javac.
foreach(jdk a b c)
  file(WRITE "${WORK_DIR}/jdk-${jdk}/bin/javac" "")
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}/not-a-jdk/bin")
file(REAL_PATH "${WORK_DIR}" work)
set(project "${WORK_DIR}/project")
file(WRITE "${project}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(JdkChoice NONE)
list(APPEND CMAKE_MODULE_PATH \"${SOURCE_DIR}/cmake\")
include(NuvixJava)
file(WRITE \"\${CMAKE_BINARY_DIR}/jdk.txt\" \"\${NUVIX_JAVA_HOME}\")
")

set(failures 0)
# runConfigure(<build folder> <JAVA_HOME or -> [cmake arguments...]): one configure, its status,
# output and errors left in the caller's status, out and err.
macro(runConfigure build javaHome)
  if("${javaHome}" STREQUAL "-")
    set(env --unset=JAVA_HOME)
  else()
    set(env "JAVA_HOME=${javaHome}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${CMAKE_COMMAND} -S "${project}" -B "${build}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

# configure(<build folder> <JAVA_HOME or -> <expected JDK> <what the step tries> [cmake arguments...])
function(configure build javaHome expected what)
  runConfigure("${build}" "${javaHome}" ${ARGN})
  file(READ "${build}/jdk.txt" taken)
  set(said "-- JDK: ${expected} (from ")
  string(FIND "${out}" "${said}" at)
  if(NOT status EQUAL 0 OR NOT taken STREQUAL expected OR at EQUAL -1)
    message(SEND_ERROR "${what}: took ${taken}, expected ${expected} (status ${status})\n${out}${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

# configureFails(<build folder> <JAVA_HOME or -> <the home said to be no JDK> <where it came from>
#                <what the step tries> [cmake arguments...]): the configure stops, says how to name
#                another JDK and where the home it refused came from.
function(configureFails build javaHome bad from what)
  runConfigure("${build}" "${javaHome}" ${ARGN})
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  string(FIND "${said}" "No javac under ${bad}: name a JDK with -DNUVIX_JAVA_HOME=<home> or JAVA_HOME=<home>" at)
  string(FIND "${said}" "(the home came from ${from}" atFrom)
  if(status EQUAL 0 OR at EQUAL -1 OR atFrom EQUAL -1)
    message(SEND_ERROR "${what}: expected a failure that names ${bad}, from ${from} (status ${status})\n${out}${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

set(build "${WORK_DIR}/build")
configure("${build}" "${work}/jdk-a" "${work}/jdk-a" "a first configure with JAVA_HOME")
configure("${build}" "${work}/jdk-a" "${work}/jdk-a" "the same JAVA_HOME again")
configure("${build}" "${work}/jdk-b" "${work}/jdk-b" "another JAVA_HOME on the existing build")
configure("${build}" "-" "${work}/jdk-b" "JAVA_HOME unset: the choice stays")
# A JAVA_HOME that is no JDK (a JRE) stops the configure as long as it is set, and the build keeps its JDK.
configureFails("${build}" "${work}/not-a-jdk" "${work}/not-a-jdk" "JAVA_HOME"
  "a JAVA_HOME without javac on a build that has a JDK")
configureFails("${build}" "${work}/not-a-jdk" "${work}/not-a-jdk" "JAVA_HOME" "the same JAVA_HOME again")
configure("${build}" "-" "${work}/jdk-b" "JAVA_HOME unset after it: the build's JDK stays")
configure("${build}" "${work}/jdk-b" "${work}/jdk-c" "-DNUVIX_JAVA_HOME wins over JAVA_HOME"
  -DNUVIX_JAVA_HOME=${work}/jdk-c)
configure("${build}" "${work}/jdk-b" "${work}/jdk-c" "an unchanged JAVA_HOME leaves the choice given")
configure("${build}" "${work}/jdk-a" "${work}/jdk-a" "then a changed JAVA_HOME is followed again")
configure("${WORK_DIR}/fresh" "${work}/jdk-b" "${work}/jdk-c" "-DNUVIX_JAVA_HOME on a fresh build"
  -DNUVIX_JAVA_HOME=${work}/jdk-c)
configure("${WORK_DIR}/fresh" "${work}/jdk-b" "${work}/jdk-c" "and again")

# A mistyped home is not kept: the configure that follows the advice chooses as if it had never
# been given, on a fresh build folder and on one that had a JDK.
set(typo "${WORK_DIR}/typo")
configureFails("${typo}" "${work}/jdk-a" "${work}/not-a-jdk" "NUVIX_JAVA_HOME" "a home without javac on a fresh build"
  -DNUVIX_JAVA_HOME=${work}/not-a-jdk)
configure("${typo}" "${work}/jdk-a" "${work}/jdk-a" "then the same JAVA_HOME")
configureFails("${typo}" "${work}/jdk-a" "${work}/not-a-jdk" "NUVIX_JAVA_HOME"
  "a home without javac on a build that had one"
  -DNUVIX_JAVA_HOME=${work}/not-a-jdk)
configure("${typo}" "${work}/jdk-a" "${work}/jdk-a" "then the same JAVA_HOME keeps the build's JDK")
configure("${typo}" "-" "${work}/jdk-a" "and no JAVA_HOME too")
configureFails("${typo}" "${work}/jdk-a" "${work}/missing" "NUVIX_JAVA_HOME" "a home that does not exist"
  -DNUVIX_JAVA_HOME=${work}/missing)
configure("${typo}" "${work}/jdk-b" "${work}/jdk-b" "then another JAVA_HOME")
configure("${typo}" "${work}/jdk-b" "${work}/jdk-c" "or a home that is a JDK" -DNUVIX_JAVA_HOME=${work}/jdk-c)
if(EXISTS "/usr/lib/jvm/default-java/bin/javac")
  file(REAL_PATH "/usr/lib/jvm/default-java" default)
  configureFails("${WORK_DIR}/typo-default" "-" "${work}/not-a-jdk" "NUVIX_JAVA_HOME"
    "a home without javac, no JAVA_HOME"
    -DNUVIX_JAVA_HOME=${work}/not-a-jdk)
  configure("${WORK_DIR}/typo-default" "-" "${default}" "then no JAVA_HOME takes the default")
  configure("${WORK_DIR}/empty" "" "${default}" "an empty JAVA_HOME is none")
endif()

# On a fresh build folder, a JAVA_HOME that is no JDK stops the configure too, until a JDK is
# named; then that JAVA_HOME, unchanged, is no longer a choice.
set(jre "${WORK_DIR}/jre")
configureFails("${jre}" "${work}/not-a-jdk" "${work}/not-a-jdk" "JAVA_HOME" "a JAVA_HOME without javac on a fresh build")
configureFails("${jre}" "${work}/missing" "${work}/missing" "JAVA_HOME" "a JAVA_HOME that does not exist")
configure("${jre}" "${work}/not-a-jdk" "${work}/jdk-c" "-DNUVIX_JAVA_HOME beside it" -DNUVIX_JAVA_HOME=${work}/jdk-c)
configure("${jre}" "${work}/not-a-jdk" "${work}/jdk-c" "then the same JAVA_HOME leaves the choice given")

# A home named with -D wins always, also when it is the home the build folder keeps already (the
# advice a JAVA_HOME that is no JDK is refused with): in a folder that keeps it, whether or not a
# configure was refused first, with or without the entry's type, and in a fresh folder.
set(kept "${WORK_DIR}/kept")
configure("${kept}" "${work}/jdk-a" "${work}/jdk-a" "a build folder that keeps a JDK")
configureFails("${kept}" "${work}/not-a-jdk" "${work}/not-a-jdk" "JAVA_HOME" "then a JAVA_HOME that is no JDK")
configure("${kept}" "${work}/not-a-jdk" "${work}/jdk-a" "-DNUVIX_JAVA_HOME of the kept home beside it"
  -DNUVIX_JAVA_HOME=${work}/jdk-a)
configure("${kept}" "${work}/not-a-jdk" "${work}/jdk-a" "then the same JAVA_HOME keeps it")
configure("${kept}" "${work}/jdk-b" "${work}/jdk-b" "and a JAVA_HOME changed to a JDK is followed again")
configure("${kept}" "${work}/missing" "${work}/jdk-b" "the kept home named with its type beside a new JAVA_HOME"
  -DNUVIX_JAVA_HOME:PATH=${work}/jdk-b)
configure("${kept}" "${work}/missing" "${work}/jdk-b" "then the same JAVA_HOME keeps it")
configure("${WORK_DIR}/fresh-beside" "${work}/not-a-jdk" "${work}/jdk-a"
  "-DNUVIX_JAVA_HOME beside a JAVA_HOME that is no JDK, on a fresh build" -DNUVIX_JAVA_HOME=${work}/jdk-a)
# What was named stays a choice the folder keeps, not one named anew: a changed JAVA_HOME is followed.
configure("${WORK_DIR}/fresh-beside" "${work}/jdk-b" "${work}/jdk-b" "then a JAVA_HOME that is a JDK")

if(failures EQUAL 0)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
