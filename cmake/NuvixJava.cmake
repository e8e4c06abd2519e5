# The JDK: NUVIX_JAVA_HOME when given (-DNUVIX_JAVA_HOME=<home>), else JAVA_HOME, else the
# distribution's default JDK. The choice is cached, so a later configure keeps it; but a
# JAVA_HOME other than the one the last configure saw is followed, as a user who configures an
# existing build folder with another JAVA_HOME means to switch. A home named with -D on this
# configure's command line wins over JAVA_HOME always, also when it is the home the build folder
# keeps. Every configure says which JDK it uses and how to choose another. A home it would take
# that is no JDK stops it, whichever way it was named: a JAVA_HOME left at a JRE is said, not
# passed over for another JDK.
set(_nuvix_java_home_help "JDK used to build and test")
# A -D on the command line gives the cache entry CMake's own help text, whatever its value; every
# configure puts ours back. So a home named again with the value the cache holds is told from
# the home merely kept (whose value alone cannot tell them apart).
set(_nuvix_java_home_named FALSE)
if(DEFINED CACHE{NUVIX_JAVA_HOME})
  get_property(_nuvix_help CACHE NUVIX_JAVA_HOME PROPERTY HELPSTRING)
  if(NOT _nuvix_help STREQUAL _nuvix_java_home_help OR NOT DEFINED CACHE{NUVIX_JAVA_HOME_USED} OR
     NOT "$CACHE{NUVIX_JAVA_HOME}" STREQUAL "$CACHE{NUVIX_JAVA_HOME_USED}")
    set(_nuvix_java_home_named TRUE)
  endif()
endif()
set(_nuvix_env_java_home "")
# What the last configure kept, put back should this one's home be no JDK.
set(_nuvix_kept_home "$CACHE{NUVIX_JAVA_HOME_USED}")
set(_nuvix_kept_seen "$CACHE{NUVIX_JAVA_HOME_SEEN}")
if(DEFINED ENV{JAVA_HOME} AND NOT "$ENV{JAVA_HOME}" STREQUAL "")
  set(_nuvix_env_java_home "$ENV{JAVA_HOME}")
endif()
if(NOT DEFINED CACHE{NUVIX_JAVA_HOME})
  if(_nuvix_env_java_home)
    set(NUVIX_JAVA_HOME "${_nuvix_env_java_home}" CACHE PATH "${_nuvix_java_home_help}")
    set(_nuvix_java_from "JAVA_HOME")
  else()
    set(NUVIX_JAVA_HOME "/usr/lib/jvm/default-java" CACHE PATH "${_nuvix_java_home_help}")
    set(_nuvix_java_from "the default, /usr/lib/jvm/default-java")
  endif()
elseif(_nuvix_java_home_named)
  # Given on this configure or changed since the last (-DNUVIX_JAVA_HOME=...): that is the choice.
  set(_nuvix_java_from "NUVIX_JAVA_HOME")
elseif(_nuvix_env_java_home AND DEFINED CACHE{NUVIX_JAVA_HOME_SEEN} AND
       NOT _nuvix_env_java_home STREQUAL "$CACHE{NUVIX_JAVA_HOME_SEEN}")
  set(NUVIX_JAVA_HOME "${_nuvix_env_java_home}" CACHE PATH "${_nuvix_java_home_help}" FORCE)
  set(_nuvix_java_from "JAVA_HOME, which changed since the last configure")
else()
  set(_nuvix_java_from "this build folder's cache")
endif()
set(NUVIX_JAVA_HOME_SEEN "${_nuvix_env_java_home}" CACHE INTERNAL "JAVA_HOME as the last configure saw it")
set(NUVIX_JAVA_HOME_USED "$CACHE{NUVIX_JAVA_HOME}" CACHE INTERNAL "NUVIX_JAVA_HOME as the last configure used it")
set_property(CACHE NUVIX_JAVA_HOME PROPERTY TYPE PATH)
set_property(CACHE NUVIX_JAVA_HOME PROPERTY HELPSTRING "${_nuvix_java_home_help}")
get_filename_component(NUVIX_JAVA_HOME "$CACHE{NUVIX_JAVA_HOME}" REALPATH)
message(STATUS "JDK: ${NUVIX_JAVA_HOME} (from ${_nuvix_java_from}); to use another, configure again with "
               "-DNUVIX_JAVA_HOME=<home> or JAVA_HOME=<home>")
set(NUVIX_JAVAC "${NUVIX_JAVA_HOME}/bin/javac")
set(NUVIX_JAR "${NUVIX_JAVA_HOME}/bin/jar")
set(NUVIX_JAVA "${NUVIX_JAVA_HOME}/bin/java")
set(NUVIX_JNI_INCLUDE_DIRS "${NUVIX_JAVA_HOME}/include" "${NUVIX_JAVA_HOME}/include/linux")
if(NOT EXISTS "${NUVIX_JAVAC}")
  # A home is kept only once it is a JDK: a mistyped one is forgotten, so that the next configure
  # chooses as if it had never been given.
  set(_nuvix_no_jdk "${NUVIX_JAVA_HOME}")
  if(_nuvix_kept_home AND EXISTS "${_nuvix_kept_home}/bin/javac")
    set(NUVIX_JAVA_HOME "${_nuvix_kept_home}" CACHE PATH "${_nuvix_java_home_help}" FORCE)
    set(NUVIX_JAVA_HOME_USED "${_nuvix_kept_home}" CACHE INTERNAL "NUVIX_JAVA_HOME as the last configure used it")
    set(NUVIX_JAVA_HOME_SEEN "${_nuvix_kept_seen}" CACHE INTERNAL "JAVA_HOME as the last configure saw it")
    set(_nuvix_java_kept "; this build folder keeps ${_nuvix_kept_home} meanwhile")
  else()
    unset(NUVIX_JAVA_HOME CACHE)
    unset(NUVIX_JAVA_HOME_USED CACHE)
    unset(NUVIX_JAVA_HOME_SEEN CACHE)
    set(_nuvix_java_kept "")
  endif()
  message(FATAL_ERROR "No javac under ${_nuvix_no_jdk}: name a JDK with -DNUVIX_JAVA_HOME=<home> or "
                      "JAVA_HOME=<home>, or install the Debian package openjdk-17-jdk (the home came from "
                      "${_nuvix_java_from}${_nuvix_java_kept})")
endif()

# _nuvix_javac_refusal(<release> <out>): what the JDK's javac says when it cannot compile for
# the release (its first line, "error: release version 7 not supported"); empty when it can.
# Asked once per JDK and release, and kept in the cache.
function(_nuvix_javac_refusal release out)
  string(MAKE_C_IDENTIFIER "NUVIX_JAVAC_RELEASE_${release}" key)
  if(DEFINED CACHE{${key}} AND "$CACHE{${key}_JAVAC}" STREQUAL "${NUVIX_JAVAC}")
    set(${out} "$CACHE{${key}}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND "${NUVIX_JAVAC}" --release ${release} -version
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  set(refusal "")
  if(NOT status EQUAL 0)
    string(STRIP "${said}" said)
    string(REGEX REPLACE "\n.*" "" refusal "${said}")
    if(refusal STREQUAL "")
      set(refusal "exit status ${status}")
    endif()
  endif()
  set(${key} "${refusal}" CACHE INTERNAL "what javac says of --release ${release}; empty when it takes it")
  set(${key}_JAVAC "${NUVIX_JAVAC}" CACHE INTERNAL "the javac ${key} was asked of")
  set(${out} "${refusal}" PARENT_SCOPE)
endfunction()

# _nuvix_release_needed(<release> <refusal> <who> <out>): the words for <who> (targets, each with
# its folder) that need a release the JDK's javac refuses: the JDK, what it said, and what to do.
function(_nuvix_release_needed release refusal who out)
  set(needed "The JDK ${NUVIX_JAVA_HOME} cannot compile for Java ${release} (its javac says: ${refusal}), "
             "needed by ${who}. The targets that do not need it still build. For the whole build and its tests, "
             "configure with a JDK whose javac takes --release ${release}")
  if(release LESS 8)
    list(APPEND needed " (JDK 9 to 19, such as /usr/lib/jvm/java-17-openjdk-amd64 of the Debian package "
                       "openjdk-17-jdk)")
  endif()
  list(APPEND needed ": -DNUVIX_JAVA_HOME=<home>.")
  string(JOIN "" needed ${needed})
  set(${out} "${needed}" PARENT_SCOPE)
endfunction()

function(_nuvix_say_refused_release release)
  get_property(targets GLOBAL PROPERTY NUVIX_REFUSED_RELEASE_${release})
  _nuvix_javac_refusal(${release} refusal)
  list(JOIN targets ", " who)
  _nuvix_release_needed(${release} "${refusal}" "${who}" needed)
  message(WARNING "${needed}")
endfunction()

# nuvix_java_classes(<target> OUTPUT_DIR <dir> SOURCES <.java...>
#                    [RELEASE <n>] [CLASSPATH <path>] [JAR <file.jar>] [HEADERS_DIR <dir>]
#                    [OPTIONS <javac option...>] [CLASSES <file.class...>])
# Compiles Java sources at build time into OUTPUT_DIR (and optionally packs them into JAR,
# or writes `javac -h` headers into HEADERS_DIR), with further javac OPTIONS (`-g`: the local
# variables' tables). The custom target <target> stands for the result. CLASSES names the class
# files (relative to OUTPUT_DIR) that another build step reads as its input: they are declared
# as made by this step, which Ninja needs of every file a step reads.
# A JDK whose javac cannot compile for the release asked (JDK 20 and later dropped Java 7) is
# said at configure time, naming the JDK, the target and what it needs; the target then fails
# with those words when it is built, so that the targets that do not need it still build.
function(nuvix_java_classes target)
  cmake_parse_arguments(J "" "OUTPUT_DIR;RELEASE;CLASSPATH;JAR;HEADERS_DIR" "SOURCES;OPTIONS;CLASSES" ${ARGN})
  if(NOT J_RELEASE)
    set(J_RELEASE 8)
  endif()
  _nuvix_javac_refusal(${J_RELEASE} refusal)
  if(refusal)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    _nuvix_release_needed(${J_RELEASE} "${refusal}" "${target} (${folder})" needed)
    # One warning for every target of the release, said once the whole project is read.
    get_property(targets GLOBAL PROPERTY NUVIX_REFUSED_RELEASE_${J_RELEASE})
    if(NOT targets)
      # A deferred call's arguments are read when it runs: the release goes in as written now.
      cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _nuvix_say_refused_release ${J_RELEASE})")
    endif()
    set_property(GLOBAL APPEND PROPERTY NUVIX_REFUSED_RELEASE_${J_RELEASE} "${target} (${folder})")
    add_custom_target(${target} ALL
      COMMAND ${CMAKE_COMMAND} -E echo "${needed}"
      COMMAND ${CMAKE_COMMAND} -E false
      COMMENT "javac --release ${J_RELEASE} for ${target}: not on this JDK"
      VERBATIM)
    return()
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp")
  set(args --release ${J_RELEASE} -nowarn -encoding UTF-8 ${J_OPTIONS} -d "${J_OUTPUT_DIR}")
  if(J_CLASSPATH)
    list(APPEND args -cp "${J_CLASSPATH}")
  endif()
  if(J_HEADERS_DIR)
    list(APPEND args -h "${J_HEADERS_DIR}")
  endif()
  set(cmds COMMAND ${CMAKE_COMMAND} -E remove_directory "${J_OUTPUT_DIR}"
           COMMAND ${CMAKE_COMMAND} -E make_directory "${J_OUTPUT_DIR}"
           COMMAND "${NUVIX_JAVAC}" ${args} ${J_SOURCES})
  set(outputs "${stamp}")
  if(J_JAR)
    list(APPEND cmds COMMAND "${NUVIX_JAR}" cf "${J_JAR}" -C "${J_OUTPUT_DIR}" .)
    list(APPEND outputs "${J_JAR}")
  endif()
  set(classes)
  foreach(class IN LISTS J_CLASSES)
    list(APPEND classes "${J_OUTPUT_DIR}/${class}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    ${cmds}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    BYPRODUCTS ${classes}
    DEPENDS ${J_SOURCES}
    COMMENT "javac --release ${J_RELEASE} for ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# Test properties for tests that start a Java virtual machine: it runs with -Xcheck:jni (through
# the variable the machine itself reads, so every machine of the test has it), and any warning
# or error of those checks fails the test. The machine's own messages go to standard error, so
# that a warning it prints (under heavy load it may report its signal handlers) never lands in
# the middle of a program's output that a test compares.
set(NUVIX_JNI_CHECKED_TEST_PROPERTIES
  ENVIRONMENT "JAVA_TOOL_OPTIONS=-Xcheck:jni -XX:+DisplayVMOutputToStderr"
  FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method")
