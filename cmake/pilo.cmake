# Shared build helpers.

set(PILO_WARNINGS -Wall -Wextra)
if(PILO_WERROR)
  list(APPEND PILO_WARNINGS -Werror)
endif()

# Runs moc over the headers of a folder that declare Q_OBJECT and returns the
# generated sources in OUT_VAR. moc is run directly (not AUTOMOC), which keeps
# it fast: AUTOMOC hands moc every system include folder.
function(pilo_moc_headers OUT_VAR)
  set(result)
  foreach(header IN LISTS ARGN)
    file(READ "${header}" content)
    string(REGEX MATCH "\n[ \t]*Q_OBJECT[ \t]*\n" has_qobject "${content}")
    if(has_qobject)
      qt6_wrap_cpp(moc_src "${header}")
      list(APPEND result ${moc_src})
    endif()
  endforeach()
  set(${OUT_VAR} ${result} PARENT_SCOPE)
endfunction()

# Compiles moc's outputs for a target in batches, one translation unit
# including up to CMAKE_UNITY_BUILD_BATCH_SIZE of them (as AUTOMOC's
# mocs_compilation does): compiled one by one, each output reads Qt's headers
# again, and the moc objects were a fifth of the build. Without unity builds
# each is compiled on its own, as before.
function(pilo_compile_mocs target)
  set(mocs ${ARGN})
  if(NOT mocs)
    return()
  endif()
  list(REMOVE_DUPLICATES mocs)
  if(NOT CMAKE_UNITY_BUILD)
    target_sources(${target} PRIVATE ${mocs})
    return()
  endif()
  set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${mocs})
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT size OR size LESS 1)
    set(size 16)
  endif()
  set(batch 0)
  set(count 0)
  set(content "")
  list(LENGTH mocs total)
  set(seen 0)
  foreach(moc IN LISTS mocs)
    string(APPEND content "#include \"${moc}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(count EQUAL size OR seen EQUAL total)
      set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs_${batch}.cpp")
      file(CONFIGURE OUTPUT "${file}" CONTENT "${content}")
      target_sources(${target} PRIVATE "${file}")
      set_source_files_properties("${file}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      math(EXPR batch "${batch} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
endfunction()

# One static library per folder: every .cpp of the folder (and its sub-folders),
# moc for headers with Q_OBJECT.
function(pilo_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
    list(FILTER headers EXCLUDE REGEX "${ex}")
  endforeach()
  pilo_moc_headers(mocs ${headers})
  add_library(${name} STATIC ${sources} ${headers})
  pilo_compile_mocs(${name} ${mocs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PILO_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# The module opens libpilo_io.so only beside its executable
# (platform/io_library.h): the executables of the current folder (tests,
# benchmarks) get a link to the build's one beside them.
function(pilo_io_beside)
  if(NOT CMAKE_CURRENT_BINARY_DIR STREQUAL "${CMAKE_BINARY_DIR}/app")
    file(CREATE_LINK "${CMAKE_BINARY_DIR}/app/libpilo_io.so" "${CMAKE_CURRENT_BINARY_DIR}/libpilo_io.so" SYMBOLIC)
  endif()
endfunction()

# A GoogleTest executable for one folder of tests/.
# EXCLUDE: regular expressions of paths to leave out (a fuzz harness built on
# its own, say).
function(pilo_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
    list(FILTER headers EXCLUDE REGEX "${ex}")
  endforeach()
  pilo_moc_headers(mocs ${headers})
  add_executable(${name} ${sources} ${headers})
  pilo_compile_mocs(${name} ${mocs})
  target_compile_options(${name} PRIVATE ${PILO_WARNINGS})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS})
  pilo_io_beside()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
