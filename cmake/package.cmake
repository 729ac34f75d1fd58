# What a host builds against, and what `cmake --install` lays out:
#
#   find_package(Tonvert4 REQUIRED)
#   target_link_libraries(my_host PRIVATE Tonvert4::Tonvert4)
#
# That target gives the public headers and the platform. The modules are loaded at run time.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

add_library(Tonvert4 INTERFACE)
add_library(Tonvert4::Tonvert4 ALIAS Tonvert4)
target_compile_features(Tonvert4 INTERFACE cxx_std_20)
target_link_libraries(Tonvert4 INTERFACE "$<BUILD_INTERFACE:tonvert_converter;tonvert_host>")

# The modules lie where tonvert::Module looks for them.
if(WIN32)
  target_link_libraries(Tonvert4 INTERFACE ole32 oleaut32 uuid)
  install(TARGETS DolvexTonvert4 TonvertHost DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  target_link_libraries(Tonvert4 INTERFACE TonvertPlatform)
  install(TARGETS TonvertPlatform EXPORT Tonvert4)
  install(TARGETS DolvexTonvert4 TonvertHost DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# Installs a program that loads the modules.
function(tonvert_install_host name)
  add_dependencies(${name} DolvexTonvert4 TonvertHost)
  # One search path serves the build tree and the installed one. A path that CMake must rewrite is
  # padded with empty entries, which make the loader search the current folder.
  file(RELATIVE_PATH libraries ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
                        INSTALL_RPATH "$ORIGIN/../lib;$ORIGIN/${libraries}")
  install(TARGETS ${name})
endfunction()

install(DIRECTORY core/include/ platform/include/ host/include/ converter/include/ TYPE INCLUDE)
install(TARGETS Tonvert4 EXPORT Tonvert4 INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tonvert4)
install(EXPORT Tonvert4 NAMESPACE Tonvert4:: FILE Tonvert4Config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(Tonvert4ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Tonvert4ConfigVersion.cmake DESTINATION ${package_dir})
