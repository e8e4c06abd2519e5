# Fuzz targets, built with clang's libFuzzer (with AddressSanitizer and UndefinedBehaviorSanitizer)
# beside the g++ build wherever clang is, and run briefly as tests over a seed corpus, so that
# a fuzzer that no longer builds or that finds a fault fails the test run instead of rotting
# unseen. Without clang there are no fuzz targets and no fuzz tests.
#
#   nuvix_fuzzer(NAME
#     SOURCES files...        compiled with clang, each to an object of its own
#     [INCLUDES dirs...] [DEFINES defs...]
#     [LINK libraries...]     linked as given (g++-built static libraries and linker flags)
#     [DEPENDS targets...]    built first (generated sources, libraries linked)
#     [SEEDS dirs...]         the seed corpus, read only; new inputs go to the build tree
#     [RUNS n])               inputs tried by the test (default 4000)
find_program(NUVIX_CLANGXX NAMES clang++ clang++-14)
find_program(NUVIX_FUZZ_CCACHE ccache)

# -fsized-deallocation: g++ has it on for C++14 and later, clang 14 not, and the parser's node
# arena gives memory back with the sized operator delete.
# The grammar tool's generated classes mark some overrides and not others, which clang warns of.
set(NUVIX_FUZZ_COMPILE_FLAGS -std=c++17 -O1 -g -fsized-deallocation -fno-omit-frame-pointer
    -Wno-inconsistent-missing-override -fsanitize=fuzzer-no-link,address,undefined)
set(NUVIX_FUZZ_LINK_FLAGS -fsanitize=fuzzer,address,undefined)

function(nuvix_fuzzer name)
  # Sanitizers do not mix: a ThreadSanitizer build (its libraries linked by the driver's fuzzer)
  # has no fuzz targets. An AddressSanitizer build has them: they are built apart, by clang.
  if(NOT NUVIX_CLANGXX OR NUVIX_TSAN)
    return()
  endif()
  cmake_parse_arguments(F "" "RUNS" "SOURCES;INCLUDES;DEFINES;LINK;DEPENDS;SEEDS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 4000)
  endif()
  set(flags ${NUVIX_FUZZ_COMPILE_FLAGS})
  foreach(dir IN LISTS F_INCLUDES)
    list(APPEND flags -I${dir})
  endforeach()
  foreach(def IN LISTS F_DEFINES)
    list(APPEND flags -D${def})
  endforeach()
  set(launcher)
  if(NUVIX_FUZZ_CCACHE)
    set(launcher ${NUVIX_FUZZ_CCACHE})
  endif()
  set(objdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.objects)
  set(objects)
  foreach(source IN LISTS F_SOURCES)
    get_filename_component(stem ${source} NAME_WE)
    string(MD5 digest ${source})
    string(SUBSTRING ${digest} 0 8 digest)
    set(object ${objdir}/${stem}-${digest}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${objdir}
      COMMAND ${launcher} ${NUVIX_CLANGXX} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} ${F_DEPENDS}
      DEPFILE ${object}.d
      COMMENT "Compiling ${stem} for ${name}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  # The program lies in a folder of its own: Ninja also names a target by its path in its folder,
  # which a file of the target's name there would claim a second time.
  set(program ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
  add_custom_command(OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz
    COMMAND ${NUVIX_CLANGXX} ${NUVIX_FUZZ_LINK_FLAGS} ${objects} ${F_LINK} -o ${program}
    DEPENDS ${objects} ${F_DEPENDS}
    COMMENT "Linking the fuzzer ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${program})

  # The test: a fixed seed, the seeds read and left alone, new inputs kept in the build tree,
  # a crash, a leak, a sanitizer report or a time-out of one input fails it; the input that
  # did is kept beside the fuzzer (fuzz/<name>-crash-..., named in the test's output). The fuzzer has
  # clang's sanitizer runtime built in: the one an AddressSanitizer build preloads is taken off.
  set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}.found)
  add_test(NAME fuzz.${name}
    COMMAND sh -c "unset LD_PRELOAD; found=$0 program=$1; shift; rm -rf \"$found\" && mkdir -p \"$found\" && exec \"$program\" -runs=${F_RUNS} -seed=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix=\"$program\"- \"$found\" \"$@\""
            ${found} ${program} ${F_SEEDS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz;slow" TIMEOUT 120)
endfunction()
