# The three kinds of target. Each takes every .cpp file below its folder.

function(vyr_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Compiles the .proto files below the folder into the target. Only its own .cpp files can include the result, by the
# .proto file's path: "world/scenes/records/scene_records.pb.h". Each file sets `optimize_for = LITE_RUNTIME`.
function(vyr_protos target folder)
  file(GLOB_RECURSE protos CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${folder}/*.proto)
  if(NOT protos)
    return()
  endif()
  set(generated ${PROJECT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${generated})
  foreach(proto IN LISTS protos)
    string(REGEX REPLACE "proto$" "pb" stem ${generated}/${proto})
    add_custom_command(OUTPUT ${stem}.cc ${stem}.h
      COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR}/src --cpp_out=${generated} ${proto}
      DEPENDS ${PROJECT_SOURCE_DIR}/src/${proto}
      VERBATIM)
    target_sources(${target} PRIVATE ${stem}.cc ${stem}.h)
    set_source_files_properties(${stem}.cc PROPERTIES COMPILE_OPTIONS -w)
  endforeach()
  target_include_directories(${target} SYSTEM PRIVATE ${generated})
  target_link_libraries(${target} PRIVATE protobuf::libprotobuf-lite)
endfunction()

# vyr_layer(<name> <folder> [USES <layers>] [PUBLIC <libraries>] [PRIVATE <libraries>] [EXCEPT <sub-folders>])
#
# Makes the library vyr::<name>. It is linked whole, because component classes register themselves: nothing else
# refers to a class that only bundles name.
function(vyr_layer name folder)
  cmake_parse_arguments(arg "" "" "USES;PUBLIC;PRIVATE;EXCEPT" ${ARGN})
  vyr_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  foreach(except IN LISTS arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "/${folder}/${except}/")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  list(TRANSFORM arg_USES PREPEND vyr::)

  add_library(vyr_${name} STATIC ${sources})
  target_include_directories(vyr_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vyr_${name} PUBLIC ${arg_USES} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  vyr_protos(vyr_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})

  add_library(vyr_${name}_whole INTERFACE)
  target_link_libraries(vyr_${name}_whole INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,vyr_${name}>)
  add_library(vyr::${name} ALIAS vyr_${name}_whole)
endfunction()

# vyr_tests(<name> <folder> <libraries>...)
#
# Makes the program <name>_tests. CTest runs each test in a process of its own, labelled <name>.
function(vyr_tests name folder)
  vyr_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} TIMEOUT 180)
endfunction()
