# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Paths are hashed relative to the checkout, so that several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# g++ 12 reports overlaps that do not exist in std::string's own code, hence -Wno-restrict.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -ffp-contract=off)

# For every file, since it changes how vectors are passed: it makes their default constructors initialise them.
add_compile_definitions(GLM_FORCE_CTOR_INIT)

set(VYR_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(VYR_SANITIZE)
  # Asio has memory fences, which the thread sanitizer warns that it does not follow, hence -Wno-tsan.
  add_compile_options(-fsanitize=${VYR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Wno-maybe-uninitialized -Wno-tsan)
  add_link_options(-fsanitize=${VYR_SANITIZE})

  # The sanitizers' shared libraries look these functions up in the program, so it must export them.
  add_library(sanitizer_defaults INTERFACE)
  set(is_program $<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>)
  target_sources(sanitizer_defaults INTERFACE $<${is_program}:${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp>)
  target_link_options(sanitizer_defaults INTERFACE LINKER:--export-dynamic)
  link_libraries(sanitizer_defaults)
endif()
