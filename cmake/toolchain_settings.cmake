set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Wshadow -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)  # fires on plain string concatenation (GCC bug 105329)
endif()

# Without fused multiply-adds every processor computes the same samples. Nothing reads errno or
# the floating-point flags, and not having to set them lets loops with roots and clamps vectorise.
add_compile_options(-ffp-contract=off -fno-math-errno -fno-trapping-math)

if(MINGW)
  # A DLL must not need the compiler's own.
  add_link_options(-static)
  # GCC spills AVX registers with aligned moves to a stack that it does not align (GCC bug 54412).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wa,-muse-unaligned-vector-move>)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87 unit would round differently, and a host aligns its stack to four bytes only.
    add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
  endif()
endif()

set(TONVERT_SANITIZERS "" CACHE STRING "Value for -fsanitize=, such as address,undefined")
if(TONVERT_SANITIZERS)
  add_compile_options(-fsanitize=${TONVERT_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TONVERT_SANITIZERS})
endif()
