# Derives the names that a Java member must not keep in generated C++: every macro that a
# translation unit of generated code sees once its "stdafx.h" brings in the common headers
# (the JDK's JNI headers, the runtime library's headers, every header of the C++17 standard
# library), in standard C++17 and in the compiler's GNU dialect, and every type, tag,
# enumerator and namespace that the JNI and runtime headers declare at namespace scope, which
# generated code names without qualification.
#
# cmake -DCXX=<compiler> -DINCLUDES=<dir|dir...> -DPROBE=<header to write> -DOUTPUT=<.inc> -P ReservedNamesScript.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" include_dirs "${INCLUDES}")

set(std_headers algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator
  limits list locale map memory memory_resource mutex new numeric optional ostream queue random ratio
  regex scoped_allocator set shared_mutex sstream stack stdexcept streambuf string string_view
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
  variant vector)
# The headers whose own declarations generated code relies on.
set(declaring_headers jni.h jni_md.h jawt.h jawt_md.h JNIHelpers.h JNIInteface.h)

set(probe "// The headers that generated code and a project's \"stdafx.h\" commonly bring in.\n")
string(APPEND probe "#include <jni.h>\n#include <jawt.h>\n#include \"JNIHelpers.h\"\n#include \"JNIInteface.h\"\n")
foreach(h IN LISTS std_headers)
  string(APPEND probe "#include <${h}>\n")
endforeach()
file(WRITE "${PROBE}.tmp" "${probe}")
file(COPY_FILE "${PROBE}.tmp" "${PROBE}" ONLY_IF_DIFFERENT)
file(REMOVE "${PROBE}.tmp")

set(flags_after_std -x c++)
foreach(dir IN LISTS include_dirs)
  list(APPEND flags_after_std "-I${dir}")
endforeach()
set(flags -std=c++17 ${flags_after_std})

execute_process(COMMAND "${CXX}" ${flags} -dM -E "${PROBE}"
  OUTPUT_VARIABLE macros RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Cannot list the macros of the common headers: ${err}")
endif()
# The compiler's own dialect (gnu++17, where no -std is given) predefines more, lowercase
# words among them (`linux`, `unix`): a project built that way must compile generated code too.
execute_process(COMMAND "${CXX}" -std=gnu++17 ${flags_after_std} -dM -E "${PROBE}"
  OUTPUT_VARIABLE gnu_macros RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Cannot list the macros of the common headers in the GNU dialect: ${err}")
endif()
string(APPEND macros "\n${gnu_macros}")
execute_process(COMMAND "${CXX}" ${flags} -E "${PROBE}"
  OUTPUT_VARIABLE code RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Cannot preprocess the common headers: ${err}")
endif()

set(names)
string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]*" defines "${macros}")
foreach(d IN LISTS defines)
  string(SUBSTRING "${d}" 8 -1 name)
  list(APPEND names "${name}")
endforeach()

# The preprocessed text of the declaring headers only, told apart by the line markers.
string(REPLACE ";" "," code "${code}")
string(REPLACE "\n" ";" lines "${code}")
set(own "\n")
set(keep FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^# [0-9]+ \"([^\"]*)\"")
    get_filename_component(base "${CMAKE_MATCH_1}" NAME)
    if(base IN_LIST declaring_headers)
      set(keep TRUE)
    else()
      set(keep FALSE)
    endif()
  elseif(keep)
    string(APPEND own "${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "__attribute__[ \t]*\\(\\(visibility\\(\"[a-z]+\"\\)\\)\\)" " " own "${own}")
# Template parameters (template <class E, class A>) are names only inside their template, not at
# namespace scope: a Java class named E or T may keep its name. One level of nested angle
# brackets (a default argument such as std::vector<T>) is allowed for.
string(REGEX REPLACE "template[ \t\n]*<[^<>]*(<[^<>]*>[^<>]*)*>" "template<>" own "${own}")

set(id "[A-Za-z_][A-Za-z0-9_]*")
# typedef ... NAME,  (the ";" were turned into "," above)
string(REGEX MATCHALL "[^A-Za-z0-9_]typedef[^,{}()]*[ *&]${id}[ \t]*," found "${own}")
foreach(f IN LISTS found)
  string(REGEX MATCH "(${id})[ \t]*,$" _ "${f}")
  list(APPEND names "${CMAKE_MATCH_1}")
endforeach()
# } NAME,  ending a typedef of a struct, union or enum
string(REGEX MATCHALL "}[ \t\n]*${id}[ \t]*," found "${own}")
foreach(f IN LISTS found)
  string(REGEX MATCH "(${id})[ \t]*,$" _ "${f}")
  list(APPEND names "${CMAKE_MATCH_1}")
endforeach()
# struct, class, union, enum and namespace names
string(REGEX MATCHALL "[^A-Za-z0-9_](struct|class|union|enum|namespace)[ \t\n]+${id}" found "${own}")
foreach(f IN LISTS found)
  string(REGEX MATCH "(${id})$" _ "${f}")
  list(APPEND names "${CMAKE_MATCH_1}")
endforeach()
# using NAME =
string(REGEX MATCHALL "[^A-Za-z0-9_]using[ \t\n]+${id}[ \t\n]*=" found "${own}")
foreach(f IN LISTS found)
  string(REGEX MATCH "using[ \t\n]+(${id})" _ "${f}")
  list(APPEND names "${CMAKE_MATCH_1}")
endforeach()
# enumerators
string(REGEX MATCHALL "[^A-Za-z0-9_]enum[^{,]*{[^}]*}" found "${own}")
foreach(f IN LISTS found)
  string(REGEX MATCH "{([^}]*)}" _ "${f}")
  string(REGEX MATCHALL "(^|,)[ \t\n]*${id}" enumerators "${CMAKE_MATCH_1}")
  foreach(e IN LISTS enumerators)
    string(REGEX MATCH "(${id})$" _ "${e}")
    list(APPEND names "${CMAKE_MATCH_1}")
  endforeach()
endforeach()

# C++ keywords are the generator's own table; "class" and the like are no names here.
list(REMOVE_ITEM names struct class union enum namespace typedef const)
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
set(text "// Made at build time by ReservedNamesScript.cmake from the headers of ${CXX}, the JDK and the\n// runtime library: ${count} names, in byte order.\n")
foreach(n IN LISTS names)
  string(APPEND text "\"${n}\",\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
