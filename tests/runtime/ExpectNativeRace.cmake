# Runs the native race program under ThreadSanitizer with the project's suppressions, and fails
# unless the sanitizer reports races whose stacks begin with each of the given functions.
#   cmake -DPROGRAM=... -DMODE=natives|load -DSUPPRESSIONS=... -DFRAMES=a,b -P ExpectNativeRace.cmake
set(ENV{TSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:exitcode=66")
execute_process(COMMAND ${PROGRAM} ${MODE} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(NOT code EQUAL 66)
  message(FATAL_ERROR "the program ended with ${code}, not with the sanitizer's report (66):\n${text}")
endif()
string(REPLACE "," ";" frames "${FRAMES}")
foreach(frame IN LISTS frames)
  # A frame is printed with or without its namespace and class.
  string(REGEX MATCH "#0 [^\n]*${frame}" at "${text}")
  if(NOT at)
    message(FATAL_ERROR "no race was reported in ${frame}:\n${text}")
  endif()
endforeach()
