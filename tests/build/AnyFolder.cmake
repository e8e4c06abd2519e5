# The build's steps that take a folder's name into a command or a shell, tried in folders whose
# names hold blanks, apostrophes, a double quote and the word "error": the grammar step writes
# the C++ that the build wrote in its own folder, byte for byte, and the example's tools.sh,
# sourced, gives back every path as it is.
#   cmake -DSOURCE_DIR=<repository> -DBUILD_DIR=<the build> -DWORK_DIR=<scratch folder> -DJAVA=<java>
#         -DANTLR_JAR=<antlr.jar> -DJAVA_HOME=<the build's JDK> -DSESSIONSCRIPT=<sessionscript> -P AnyFolder.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(failures 0)
macro(fail what)
  message(SEND_ERROR "${what}")
  math(EXPR failures "${failures} + 1")
endmacro()

# The grammar and what the build made of it in its own folder.
set(grammar "${SOURCE_DIR}/classfile/model/MemberWalker.g")
set(vocab "${SOURCE_DIR}/classfile/parser/ClassFileVocabTokenTypes.txt")
set(generated MemberWalker.cpp MemberWalker.hpp MemberWalkerTokenTypes.hpp MemberWalkerTokenTypes.txt)
foreach(f IN LISTS generated)
  if(NOT EXISTS "${BUILD_DIR}/classfile/model/${f}")
    message(FATAL_ERROR "${BUILD_DIR}/classfile/model/${f} is not there: build classfile_model first")
  endif()
endforeach()

# sameAsTheBuild(<folder> <how>): the grammar's files in folder are those of the build.
function(sameAsTheBuild dir how)
  foreach(f IN LISTS generated)
    if(NOT EXISTS "${dir}/${f}")
      fail("${how}: ${dir}/${f} was not written")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${dir}/${f}" "${BUILD_DIR}/classfile/model/${f}"
      RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      fail("${how}: ${dir}/${f} differs from the build's")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# Folders, and how the grammar step is taken there: "build" configures and builds a small project
# there that writes the grammar through the build's own function (CMake can build in that folder);
# "script" runs the step's script as that function's command does (CMake cannot configure a
# project in a folder whose name holds a double quote, but the scripts must not care).
set(cases
  "a folder with a blank/o'brien's error notes" build
  "say \"error\", o'brien" script)
set(case 0)
while(cases)
  list(POP_FRONT cases name how)
  math(EXPR case "${case} + 1")
  set(dir "${WORK_DIR}/${case}/${name}")
  file(MAKE_DIRECTORY "${dir}")

  if(how STREQUAL "build")
    # A project laid out as the repository is: its cmake folder and the shared vocabulary.
    set(project "${dir}/project")
    file(COPY "${SOURCE_DIR}/cmake" DESTINATION "${project}")
    file(COPY "${vocab}" DESTINATION "${project}/classfile/parser")
    file(COPY "${grammar}" DESTINATION "${project}/walker")
    file(WRITE "${project}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.20)
project(AnyFolder NONE)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_SOURCE_DIR}/cmake")
include(NuvixRequire)
include(NuvixJava)
include(NuvixAntlr)
add_subdirectory(walker)
]=])
    file(WRITE "${project}/walker/CMakeLists.txt" [=[
nuvix_antlr_grammar(sources GRAMMAR MemberWalker.g CLASSES MemberWalker EXPORT MemberWalker)
add_custom_target(walker ALL DEPENDS ${sources})
]=])
    execute_process(COMMAND ${CMAKE_COMMAND} -S "${project}" -B "${dir}/build" -DNUVIX_JAVA_HOME=${JAVA_HOME}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(status EQUAL 0)
      execute_process(COMMAND ${CMAKE_COMMAND} --build "${dir}/build"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    endif()
    if(NOT status EQUAL 0)
      fail("the grammar built in ${dir}: status ${status}\n${out}${err}")
    else()
      sameAsTheBuild("${dir}/build/walker" "the grammar built in ${dir}")
    endif()
  else()
    file(COPY "${grammar}" "${vocab}" DESTINATION "${dir}/walker")
    execute_process(COMMAND ${CMAKE_COMMAND} -DJAVA=${JAVA} -DANTLR_JAR=${ANTLR_JAR}
        "-DGRAMMAR=${dir}/walker/MemberWalker.g" "-DDIR=${dir}/out" "-DVOCAB=${dir}/walker/ClassFileVocabTokenTypes.txt"
        -DCLASSES=MemberWalker -P "${SOURCE_DIR}/cmake/AntlrFixScript.cmake"
      WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      fail("the grammar step in ${dir}: status ${status}\n${out}${err}")
    else()
      sameAsTheBuild("${dir}/out" "the grammar step in ${dir}")
    endif()
  endif()

  # tools.sh, as the build writes it, naming programs and a JDK in this folder; sourced there by
  # bash (as run-addin-example.sh and the README's session do) and by sh, it gives each path back,
  # and the JDK's version through the sessionscript it names.
  file(COPY "${SESSIONSCRIPT}" DESTINATION "${dir}/bin")
  file(WRITE "${dir}/jdk/release" "JAVA_VERSION=\"17.0.9\"\n")
  set(names host addin pathfix sessionscript proxyrt runtime_include jar jdk script template)
  set(values "${dir}/bin/idehost" "${dir}/bin/libwrapgen.so" "${dir}/bin/pathfix" "${dir}/bin/sessionscript"
             "${dir}/bin/libproxyrt.so" "${dir}/include" "${dir}/orders.jar" "${dir}/jdk" "${dir}/session.script"
             "${dir}/template/session.script")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${dir}/tools.sh"
      "-DHOST=${dir}/bin/idehost" "-DADDIN=${dir}/bin/libwrapgen.so" "-DPATHFIX=${dir}/bin/pathfix"
      "-DSESSIONSCRIPT=${dir}/bin/sessionscript" "-DPROXYRT=${dir}/bin/libproxyrt.so" "-DRUNTIME_INCLUDE=${dir}/include"
      "-DJAR=${dir}/orders.jar" "-DJDK=${dir}/jdk" "-DSCRIPT=${dir}/session.script"
      "-DTEMPLATE=${dir}/template/session.script" -P "${SOURCE_DIR}/examples/addin/ToolsScript.cmake"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    fail("tools.sh in ${dir}: status ${status}\n${out}${err}")
  endif()
  set(expected "")
  foreach(n v IN ZIP_LISTS names values)
    string(APPEND expected "${n}=${v}\n")
  endforeach()
  string(APPEND expected "jdk_version=17\n")
  set(print "set -eu\n. ./tools.sh\n")
  foreach(n IN LISTS names ITEMS jdk_version)
    string(APPEND print "printf '%s=%s\\n' ${n} \"\$${n}\"\n")
  endforeach()
  foreach(shell bash sh)
    execute_process(COMMAND ${shell} -c "${print}" WORKING_DIRECTORY "${dir}"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
      fail("tools.sh in ${dir}, sourced by ${shell}: status ${status}\n${out}${err}\nexpected:\n${expected}")
    endif()
  endforeach()
endwhile()

if(failures EQUAL 0)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
