# Post-processes ANTLR-generated headers: the generated getTokenName indexes its name table
# with any number; answer null for numbers outside the table instead of reading out of bounds.
foreach(c IN LISTS CLASSES)
  set(f "${DIR}/${c}.hpp")
  if(EXISTS "${f}")
    file(READ "${f}" text)
    string(REPLACE "if( type > getNumTokens() ) return 0;"
                   "if( type < 0 || type >= getNumTokens() ) return 0;" text "${text}")
    file(WRITE "${f}" "${text}")
  endif()
endforeach()
