# ANTLR 2 grammars are turned into C++ at build time by the ANTLR 2 tool of the Debian package
# `antlr`, run on the build's JDK. Not through its `runantlr` script: that splits its arguments at
# blanks, and a project's folder may hold them.
nuvix_find_file(NUVIX_ANTLR_JAR antlr NAMES antlr.jar PATHS /usr/share/java)
nuvix_find_path(NUVIX_ANTLR_INCLUDE_DIR libantlr-dev antlr/AST.hpp)
# Inside shared libraries the position-independent build of the runtime is needed.
nuvix_find_library(NUVIX_ANTLR_PIC_LIBRARY libantlr-dev NAMES libantlr-pic.a antlr-pic)
add_library(nuvix_antlr_runtime INTERFACE)
target_include_directories(nuvix_antlr_runtime SYSTEM INTERFACE ${NUVIX_ANTLR_INCLUDE_DIR})
target_link_libraries(nuvix_antlr_runtime INTERFACE ${NUVIX_ANTLR_PIC_LIBRARY})
# The runtime's reference counting trips a false use-after-free warning in g++ 12.
target_compile_options(nuvix_antlr_runtime INTERFACE -Wno-use-after-free)

set(NUVIX_ANTLR_FIX_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/AntlrFixScript.cmake")
# The one hand-written vocabulary that every grammar imports, so that all number token types alike.
set(NUVIX_CLASSFILE_VOCAB "${CMAKE_SOURCE_DIR}/classfile/parser/ClassFileVocabTokenTypes.txt")

# nuvix_antlr_grammar(<out-sources-var> GRAMMAR <file.g> CLASSES <class...> EXPORT <vocab>)
# Writes the grammar's C++ into this folder's build directory; <out-sources-var> receives the
# generated .cpp files. The folder's build directory must be on the target's include path.
function(nuvix_antlr_grammar out_var)
  cmake_parse_arguments(G "" "GRAMMAR;EXPORT" "CLASSES" ${ARGN})
  get_filename_component(grammar "${G_GRAMMAR}" ABSOLUTE)
  set(outdir "${CMAKE_CURRENT_BINARY_DIR}")
  set(outputs "${outdir}/${G_EXPORT}TokenTypes.hpp")
  set(sources)
  foreach(c IN LISTS G_CLASSES)
    list(APPEND outputs "${outdir}/${c}.cpp" "${outdir}/${c}.hpp")
    list(APPEND sources "${outdir}/${c}.cpp")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DJAVA=${NUVIX_JAVA} -DANTLR_JAR=${NUVIX_ANTLR_JAR} -DGRAMMAR=${grammar}
            -DDIR=${outdir} -DVOCAB=${NUVIX_CLASSFILE_VOCAB} "-DCLASSES=${G_CLASSES}" -P "${NUVIX_ANTLR_FIX_SCRIPT}"
    WORKING_DIRECTORY "${outdir}"
    DEPENDS "${grammar}" "${NUVIX_CLASSFILE_VOCAB}" "${NUVIX_ANTLR_FIX_SCRIPT}"
    COMMENT "antlr ${G_GRAMMAR}"
    VERBATIM)
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-Wno-unused;-Wno-unused-but-set-variable;-Wno-unused-variable;-Wno-unused-label")
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
