# One static library per module: every .cpp of the folder except main.cpp, which holds a
# program's entry and is built into the executable instead. Globbing keeps new files from
# needing a CMake edit.
function(zev_module target dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  if(_src)
    add_library(${target} STATIC ${_src} ${_hdr})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${dir})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${dir})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per module test folder; every .cpp in it is part of it.
function(zev_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZEV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEV_BIN_DIR="${ZEV_BIN_DIR}"
    ZEV_EMULATOR_PATH="${ZEV_BIN_DIR}/USB.DLL")
  add_test(NAME ${name} COMMAND ${name})
  # The timeout only ends a hang: a module's tests take up to two minutes in the sanitizer build
  # and ten times that on a busy machine. Each test runs once; no property repeats a failure.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEV_TIME_SCALE=0"
    TIMEOUT 1800)
endfunction()
