# cmake -DRUNANTLR=<tool> -DGRAMMAR=<file.g> -DDIR=<outdir> -DVOCAB=<vocab file> "-DCLASSES=<a;b>" -P AntlrFixScript.cmake
# Runs the ANTLR 2 tool quietly (its token-redefinition warnings are expected: the shared vocabulary
# is imported and the tokens section only names node classes), failing with its output on error.
file(COPY "${VOCAB}" DESTINATION "${DIR}")
execute_process(COMMAND "${RUNANTLR}" -o "${DIR}" "${GRAMMAR}"
                WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "error")
  message(FATAL_ERROR "runantlr ${GRAMMAR} failed:\n${out}\n${err}")
endif()
# The generated getTokenName indexes its name table with any number; answer null for numbers
# outside the table instead of reading out of bounds.
foreach(c IN LISTS CLASSES)
  set(f "${DIR}/${c}.hpp")
  if(EXISTS "${f}")
    file(READ "${f}" text)
    string(REPLACE "if( type > getNumTokens() ) return 0;"
                   "if( type < 0 || type >= getNumTokens() ) return 0;" text "${text}")
    file(WRITE "${f}" "${text}")
  endif()
endforeach()
