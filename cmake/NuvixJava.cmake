# The JDK: JAVA_HOME, else the distribution's default JDK.
if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/bin/javac")
  set(NUVIX_JAVA_HOME "$ENV{JAVA_HOME}" CACHE PATH "JDK used to build and test")
else()
  set(NUVIX_JAVA_HOME "/usr/lib/jvm/default-java" CACHE PATH "JDK used to build and test")
endif()
get_filename_component(NUVIX_JAVA_HOME "${NUVIX_JAVA_HOME}" REALPATH)
set(NUVIX_JAVAC "${NUVIX_JAVA_HOME}/bin/javac")
set(NUVIX_JAR "${NUVIX_JAVA_HOME}/bin/jar")
set(NUVIX_JAVA "${NUVIX_JAVA_HOME}/bin/java")
set(NUVIX_JNI_INCLUDE_DIRS "${NUVIX_JAVA_HOME}/include" "${NUVIX_JAVA_HOME}/include/linux")
if(NOT EXISTS "${NUVIX_JAVAC}")
  message(FATAL_ERROR "No javac under ${NUVIX_JAVA_HOME}: set JAVA_HOME, or install the Debian package openjdk-17-jdk")
endif()

# nuvix_java_classes(<target> OUTPUT_DIR <dir> SOURCES <.java...>
#                    [RELEASE <n>] [CLASSPATH <path>] [JAR <file.jar>] [HEADERS_DIR <dir>])
# Compiles Java sources at build time into OUTPUT_DIR (and optionally packs them into JAR,
# or writes `javac -h` headers into HEADERS_DIR). The custom target <target> stands for the result.
function(nuvix_java_classes target)
  cmake_parse_arguments(J "" "OUTPUT_DIR;RELEASE;CLASSPATH;JAR;HEADERS_DIR" "SOURCES" ${ARGN})
  if(NOT J_RELEASE)
    set(J_RELEASE 8)
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp")
  set(args --release ${J_RELEASE} -nowarn -encoding UTF-8 -d "${J_OUTPUT_DIR}")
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
  add_custom_command(OUTPUT ${outputs}
    ${cmds}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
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
