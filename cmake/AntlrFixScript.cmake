# cmake -DJAVA=<java> -DANTLR_JAR=<antlr.jar> -DGRAMMAR=<file.g> -DDIR=<outdir> -DVOCAB=<vocab file>
#       "-DCLASSES=<a;b>" -P AntlrFixScript.cmake
# Runs the ANTLR 2 tool quietly (its token-redefinition warnings are expected: the shared vocabulary
# is imported and the tokens section only names node classes), failing with its output on error.
# The tool runs in the grammar's folder and is given the grammar by its name alone, each argument
# passed as it is, so no folder name splits an argument or shows in what the tool says (its
# messages begin with the grammar's path); it finds the imported vocabulary in the output folder.
file(COPY "${VOCAB}" DESTINATION "${DIR}")
get_filename_component(grammar_dir "${GRAMMAR}" DIRECTORY)
get_filename_component(grammar_name "${GRAMMAR}" NAME)
execute_process(COMMAND "${JAVA}" -cp "${ANTLR_JAR}" antlr.Tool -o "${DIR}" "${grammar_name}"
                WORKING_DIRECTORY "${grammar_dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "error")
  message(FATAL_ERROR "antlr ${GRAMMAR} failed (exit status ${rc}):\n${out}\n${err}")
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
