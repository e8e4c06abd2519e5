# What a folder needs, checked at configure time: a missing module or dependency stops the
# configure with a message naming it (and, for what the system provides, the Debian package that
# brings it), instead of leaving out the folder and its tests without a word.

# nuvix_require_targets(<target>...): the modules this folder builds on.
function(nuvix_require_targets)
  set(missing)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      list(APPEND missing ${target})
    endif()
  endforeach()
  if(missing)
    file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${here} needs ${missing}, which this build does not define: the folder that builds it "
                        "is missing, or comes after ${here} in NUVIX_FOLDERS")
  endif()
endfunction()

function(nuvix_missing what package)
  message(FATAL_ERROR "${what} not found: install the Debian package ${package} (./setup.sh installs packages.txt)")
endfunction()

# nuvix_find_package(<Name> <debian-package> [find_package arguments...])
macro(nuvix_find_package name package)
  find_package(${name} ${ARGN})
  if(NOT ${name}_FOUND)
    nuvix_missing("${name}" ${package})
  endif()
endmacro()

# nuvix_pkg_check_module(<prefix> <module> <debian-package>): an IMPORTED_TARGET PkgConfig::<prefix>.
macro(nuvix_pkg_check_module prefix module package)
  nuvix_find_package(PkgConfig pkgconf)
  pkg_check_modules(${prefix} IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    nuvix_missing("The pkg-config module ${module}" ${package})
  endif()
endmacro()

# nuvix_find_program(<var> <debian-package> <find_program arguments...>), and the same for
# libraries, header folders and files.
macro(nuvix_find_program var package)
  find_program(${var} ${ARGN})
  nuvix_found_or_stop(${var} "The program" ${package} ${ARGN})
endmacro()
macro(nuvix_find_library var package)
  find_library(${var} ${ARGN})
  nuvix_found_or_stop(${var} "The library" ${package} ${ARGN})
endmacro()
macro(nuvix_find_path var package)
  find_path(${var} ${ARGN})
  nuvix_found_or_stop(${var} "The header" ${package} ${ARGN})
endmacro()
macro(nuvix_find_file var package)
  find_file(${var} ${ARGN})
  nuvix_found_or_stop(${var} "The file" ${package} ${ARGN})
endmacro()

function(nuvix_found_or_stop var kind package)
  if(NOT ${var})
    # The names looked for: the arguments before the first of find's other options.
    set(names)
    foreach(arg IN LISTS ARGN)
      if(arg MATCHES "^(HINTS|PATHS|PATH_SUFFIXES|DOC|REQUIRED|NO_.*)$")
        break()
      elseif(NOT arg STREQUAL "NAMES")
        list(APPEND names "${arg}")
      endif()
    endforeach()
    list(JOIN names " or " names)
    nuvix_missing("${kind} ${names}" ${package})
  endif()
endfunction()
