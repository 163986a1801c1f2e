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
  add_library(${name} STATIC ${sources} ${headers} ${mocs})
  # Generated moc files are compiled on their own, outside the unity batches.
  set_source_files_properties(${mocs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PILO_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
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
  add_executable(${name} ${sources} ${headers} ${mocs})
  set_source_files_properties(${mocs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_compile_options(${name} PRIVATE ${PILO_WARNINGS})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
