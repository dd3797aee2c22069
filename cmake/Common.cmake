# Shared build settings and the helpers every folder uses to add tests, benchmarks and fuzz targets.
include_guard(GLOBAL)

add_library(wlqp_options INTERFACE)
target_compile_features(wlqp_options INTERFACE cxx_std_20)
target_compile_options(wlqp_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# g++ 12 reports std::string concatenation at -O3 as overlapping memcpy (GCC bug 105651): a false positive.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(wlqp_options INTERFACE -Wno-restrict)
endif()

if(WLQP_SANITIZE)
    target_compile_options(wlqp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(wlqp_options INTERFACE -fsanitize=address,undefined)
endif()

# In the fuzz build every library is instrumented for coverage, so the fuzzers see into what they call.
if(WLQP_FUZZ)
    target_compile_options(wlqp_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# wlqp_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [BAKED_ASSETS])
# BAKED_ASSETS: the test reads the build's baked layouts, pictures or pages, so the bake runs before it is built.
function(wlqp_add_test name)
    cmake_parse_arguments(T "BAKED_ASSETS" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(WLQP_FUZZ)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE wlqp_options ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(T_BAKED_ASSETS AND TARGET assets)
        add_dependencies(${name} assets)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}"
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;WLQP_BUILD_DIR=${CMAKE_BINARY_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# wlqp_add_bench(NAME SOURCES ... LIBS ...)
function(wlqp_add_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    if(WLQP_FUZZ OR WLQP_SANITIZE)
        return()
    endif()
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE wlqp_options ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/support)
endfunction()

# wlqp_add_fuzz(NAME SOURCES ... LIBS ... [RUNS n] [ALL_LENGTHS]): built only in the fuzz preset; ctest runs it for
# RUNS inputs of at most 4096 bytes, the bound of a long run too. libFuzzer grows its inputs slowly, so a short run
# never meets the long ones; with ALL_LENGTHS (for targets that are cheap on long inputs) it tries every length from
# its first input on.
function(wlqp_add_fuzz name)
    cmake_parse_arguments(F "ALL_LENGTHS" "RUNS" "SOURCES;LIBS" ${ARGN})
    if(NOT WLQP_FUZZ)
        return()
    endif()
    if(NOT F_RUNS)
        set(F_RUNS 20000)
    endif()
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE wlqp_options ${F_LIBS})
    set(lengths -max_len=4096)
    if(F_ALL_LENGTHS)
        list(APPEND lengths -len_control=0)
    endif()
    add_test(NAME ${name} COMMAND ${name} -runs=${F_RUNS} -seed=1 ${lengths})
endfunction()

# WLQP_SKIP_FOLDERS (a list of folder names) leaves some out while they are being written.
# Adds every immediate sub-folder of DIR that holds a CMakeLists.txt, so new areas need no edit here.
function(wlqp_add_subfolders dir)
    file(GLOB children RELATIVE ${dir} ${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(child IN_LIST WLQP_SKIP_FOLDERS)
            continue()
        endif()
        if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()

# wlqp_expose(TARGET PATH): makes the current source folder includable as "PATH/..." by TARGET and by whatever
# links TARGET, and by nothing else. Each target sees only its own folder and those of what it links.
function(wlqp_expose target path)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${path})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
