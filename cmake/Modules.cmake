# ks_module(NAME DIR... [DEPS dep...]): the .cpp files directly in the folders form the static
# library NAME. A dependency named SQLite3, BULLET, SDL2, EPOXY or STB links that pkg-config
# result; a module whose folders hold no source yet is an interface library so that higher
# layers still link.
function(ks_resolve_deps out)
  set(result "")
  foreach(dep IN LISTS ARGN)
    if(dep STREQUAL "SQLite3")
      list(APPEND result PkgConfig::SQLITE3)
    elseif(dep MATCHES "^(BULLET|SDL2|EPOXY|STB)$")
      list(APPEND result PkgConfig::${dep})
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# ks_unity(TARGET): compiles the target's sources as jumbo files of KS_UNITY_BATCH sources each.
# The shared headers (the JSON library, the engine, the test framework) are then parsed once a
# batch instead of once a file, which more than halves a clean build; touching one file
# recompiles only its batch. File-local helpers therefore need names that do not collide with
# those of the other files of the target (a named namespace, or a more specific name).
function(ks_unity target)
  if(KS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KS_UNITY_BATCH})
  endif()
endfunction()

function(ks_module name)
  cmake_parse_arguments(PARSE_ARGV 1 KS "" "" "DEPS")
  set(dirs ${KS_UNPARSED_ARGUMENTS})
  # Backwards form: ks_module(NAME DIR dep dep...) when no DEPS keyword is given.
  if(NOT KS_DEPS AND dirs)
    list(GET dirs 0 first)
    list(REMOVE_AT dirs 0)
    set(KS_DEPS ${dirs})
    set(dirs ${first})
  endif()
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  ks_resolve_deps(deps ${KS_DEPS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_include_directories(${name} SYSTEM PUBLIC ${NLOHMANN_JSON_INCLUDE})
    target_compile_options(${name} PRIVATE ${KS_WARNINGS})
    target_link_libraries(${name} PUBLIC ${deps})
    ks_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_include_directories(${name} SYSTEM INTERFACE ${NLOHMANN_JSON_INCLUDE})
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# ks_test(NAME DIR LIBS...): one test program per folder of tests, built as a unity build.
function(ks_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  ks_unity(${name})
  target_compile_options(${name} PRIVATE ${KS_WARNINGS} ${KS_TEST_OPTIMIZE})
  target_compile_definitions(${name} PRIVATE KS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} ks_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
