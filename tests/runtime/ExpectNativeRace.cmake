# Runs the native race program under ThreadSanitizer with the project's suppressions, and fails
# unless the sanitizer reports both races of its native methods: on the program's own global and
# on memory the virtual machine allocated.
#   cmake -DPROGRAM=... -DSUPPRESSIONS=... -P ExpectNativeRace.cmake
set(ENV{TSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:exitcode=66")
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(NOT code EQUAL 66)
  message(FATAL_ERROR "the program ended with ${code}, not with the sanitizer's report (66):\n${text}")
endif()
foreach(native bumpCountWithoutALock bumpCellWithoutALock)
  string(FIND "${text}" "#0 ${native}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the race in the native method ${native} was not reported:\n${text}")
  endif()
endforeach()
