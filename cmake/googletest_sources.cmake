# GoogleTest for a target that Debian has no build of, from the sources that it installs.
set(TONVERT_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "The sources of GoogleTest")

if(EXISTS ${TONVERT_GOOGLETEST_DIR})
  set(gtest ${TONVERT_GOOGLETEST_DIR}/googletest)
  set(gmock ${TONVERT_GOOGLETEST_DIR}/googlemock)
  add_library(googletest STATIC
              ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc ${gmock}/src/gmock-all.cc)
  target_include_directories(googletest SYSTEM PUBLIC ${gtest}/include ${gmock}/include
                                               PRIVATE ${gtest} ${gmock})
  add_library(GTest::gmock ALIAS googletest)
  add_library(GTest::gtest_main ALIAS googletest)
endif()
