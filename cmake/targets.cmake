# tonvert_library(<name> SOURCES <files> [LINK <targets>] [PACKAGES <pkg-config names>])
#
# The static library tonvert_<name> of one source folder.
function(tonvert_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK;PACKAGES")
  add_library(tonvert_${name} STATIC ${arg_SOURCES})
  target_include_directories(tonvert_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tonvert_${name} PUBLIC ${arg_LINK})
  if(arg_PACKAGES)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(${name}_packages REQUIRED QUIET IMPORTED_TARGET GLOBAL ${arg_PACKAGES})
    target_link_libraries(tonvert_${name} PUBLIC PkgConfig::${name}_packages)
  endif()
endfunction()

# tonvert_test(<name> [SOURCES <files>] [INTEROP <files>] [LINK <targets>])
#
# The test program <name>_test. The INTEROP files run other tools (ffmpeg, flac, sox), which a
# cross-compiled program cannot do.
function(tonvert_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;INTEROP;LINK")
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND arg_SOURCES ${arg_INTEROP})
  endif()
  if(NOT arg_SOURCES)
    return()
  endif()
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE tonvert_test_support GTest::gtest_main ${arg_LINK})
  if(CMAKE_CROSSCOMPILING)
    # Wine is slow to start a program, and all of its programs have one registry.
    add_test(NAME ${name} COMMAND ${name}_test)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 RESOURCE_LOCK registry)
  else()
    gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 600)
  endif()
endfunction()
