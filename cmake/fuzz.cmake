# Fuzz targets: every file fuzz/NAME.cpp is one libFuzzer target of one reader of
# outside input, written as HM_FUZZ_TARGET(NAME) { ... } (fuzz/fuzz_target.h).
#
# With HM_FUZZ=ON (clang, AddressSanitizer and UndefinedBehaviorSanitizer) each
# file becomes the program fuzz_NAME, and fuzz_seeds writes the seed corpora;
# tools/fuzz.sh builds and runs them. In every other build the same files are
# compiled into test_reliability, which replays the kept inputs of each target
# (tests/fixtures/fuzz/NAME/ and fuzz/seeds/NAME/) through the same code, so a
# crash once found stays mended.

file(GLOB HM_FUZZ_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/support/*.cpp)
list(FILTER HM_FUZZ_SUPPORT_SOURCES EXCLUDE REGEX "/seeds_main\\.cpp$")
add_library(hollowmere_fuzz_support STATIC ${HM_FUZZ_SUPPORT_SOURCES})
target_include_directories(hollowmere_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz)
target_compile_definitions(hollowmere_fuzz_support PUBLIC
  HM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HM_FUZZ_WORK_DIR="${CMAKE_BINARY_DIR}/fuzz-work")
# The save holding a game that the tests write is the seeds' one too.
target_link_libraries(hollowmere_fuzz_support PUBLIC hollowmere_host hollowmere_save_fixture)

file(GLOB HM_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)

# hm_fuzz_target(NAME): the libFuzzer program fuzz_NAME from fuzz/NAME.cpp.
function(hm_fuzz_target name)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE HM_FUZZ_PROGRAM)
  target_link_libraries(fuzz_${name} PRIVATE hollowmere_fuzz_support)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
endfunction()

# hm_fuzz_replay(TEST): every target joins the test program TEST as a replay.
function(hm_fuzz_replay test)
  target_sources(${test} PRIVATE ${HM_FUZZ_SOURCES})
  target_link_libraries(${test} PRIVATE hollowmere_fuzz_support)
endfunction()

if(HM_FUZZ)
  add_custom_target(fuzz_targets)
  foreach(source ${HM_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    hm_fuzz_target(${name})
  endforeach()
  add_executable(fuzz_seeds ${CMAKE_SOURCE_DIR}/fuzz/support/seeds_main.cpp)
  target_link_libraries(fuzz_seeds PRIVATE hollowmere_fuzz_support)
  add_dependencies(fuzz_targets fuzz_seeds)
endif()
