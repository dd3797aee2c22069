include_guard(GLOBAL)

# wlqp_add_drive_test(<name> SOURCES ... [LIBS ...] [INCLUDES ...] [DEFINITIONS ...])
# A test of the real client against the devserver, both started as programs (WLQP_CLIENT and WLQP_DEVSERVER name
# them): linked with test_support and rapidjson, with tests/lobby's drive helpers on its include path. Nothing is
# added when either program is not part of the build.
function(wlqp_add_drive_test name)
    cmake_parse_arguments(D "" "" "SOURCES;LIBS;INCLUDES;DEFINITIONS" ${ARGN})
    if(NOT TARGET wlqp OR NOT TARGET wlqp-devserver)
        return()
    endif()
    wlqp_add_test(${name} SOURCES ${D_SOURCES} LIBS test_support wlqp_rapidjson ${D_LIBS})
    if(NOT TARGET ${name})
        return()
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/lobby ${D_INCLUDES})
    target_compile_definitions(${name} PRIVATE
        WLQP_CLIENT="$<TARGET_FILE:wlqp>" WLQP_DEVSERVER="$<TARGET_FILE:wlqp-devserver>" ${D_DEFINITIONS})
    add_dependencies(${name} wlqp wlqp-devserver)
endfunction()
