# cmake -DOUTPUT=<tools.sh> -DHOST=<idehost> -DADDIN=<libwrapgen.so> -DPATHFIX=<pathfix>
#       -DSESSIONSCRIPT=<sessionscript> -DPROXYRT=<libproxyrt.so> -DRUNTIME_INCLUDE=<folder> -DJAR=<orders.jar>
#       -DJDK=<JDK home> -DSCRIPT=<session.script> -DTEMPLATE=<the example's session.script> -P ToolsScript.cmake
# Writes tools.sh, which names for a shell where the build put what the example's session needs.
# Every value is quoted for the shell, so that a folder's name is read back as it is, whatever
# it holds (blanks, quotes, dollars).

# shellQuoted(<out> <text>): text between single quotes, each quote in it written as '\''.
function(shellQuoted out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

set(text "")
foreach(pair host:HOST addin:ADDIN pathfix:PATHFIX sessionscript:SESSIONSCRIPT proxyrt:PROXYRT
             runtime_include:RUNTIME_INCLUDE jar:JAR jdk:JDK script:SCRIPT template:TEMPLATE)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 var)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ToolsScript.cmake: -D${var}=... not given")
  endif()
  shellQuoted(value "${${var}}")
  string(APPEND text "${name}=${value}\n")
endforeach()
string(APPEND text "# The version the JDK is registered under in the example's registry, as its release file names it.
jdk_version=$(\"$sessionscript\" --version-of \"$jdk\")
")
# Written whole or not at all: a shell that sources it meanwhile reads the old file or the new.
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
