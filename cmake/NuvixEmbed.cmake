# nuvix_embed_bytes(<out-cpp> INPUT <file> SYMBOL <c-name> [DEPENDS <targets>])
# Writes a C++ source that defines `extern const unsigned char SYMBOL[]` and
# `extern const unsigned int SYMBOL_size` holding the bytes of INPUT, at build time.
set(NUVIX_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedBytesScript.cmake")
function(nuvix_embed_bytes out_cpp)
  cmake_parse_arguments(E "" "INPUT;SYMBOL" "DEPENDS" ${ARGN})
  add_custom_command(OUTPUT "${out_cpp}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${E_INPUT} -DOUTPUT=${out_cpp} -DSYMBOL=${E_SYMBOL} -P "${NUVIX_EMBED_SCRIPT}"
    DEPENDS "${E_INPUT}" "${NUVIX_EMBED_SCRIPT}" ${E_DEPENDS}
    COMMENT "Embedding ${E_INPUT} as ${E_SYMBOL}"
    VERBATIM)
endfunction()
