# Tests of the Windows build's COM servers the way their clients reach them under Wine: the
# registration tool and VBScript through Wine's cscript, both in the build's Wine prefix (the
# one CMAKE_CROSSCOMPILING_EMULATOR runs the test programs in).
#
#   brackwell_add_registration_fixture(<fixture> <dll target>)
#       Tests <fixture>.register (regsvr32 /s, FIXTURES_SETUP) and <fixture>.unregister
#       (regsvr32 /u /s, FIXTURES_CLEANUP); tests that need the server registered name
#       FIXTURES_REQUIRED <fixture>.
#
#   brackwell_add_vbscript_test(<name> <script.vbs> [ARGS <argument>...] [FIXTURES <fixture>...])
#       Runs the script with scripts/run-vbscript, which passes only when the script ends with
#       the line "done failures=0" and cscript exits with 0. The tests share a resource lock
#       with the fixture, so that a registration test never runs beside them.
set(BRACKWELL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
get_filename_component(brackwell_scripts_dir "${CMAKE_CURRENT_LIST_DIR}/../scripts" ABSOLUTE)

function(brackwell_add_registration_fixture fixture dll_target)
    set(regsvr32 ${brackwell_scripts_dir}/wine-run --default-prefix ${BRACKWELL_WINE_PREFIX}
                 regsvr32 /s)
    add_test(NAME ${fixture}.register COMMAND ${regsvr32} $<TARGET_FILE:${dll_target}>)
    add_test(NAME ${fixture}.unregister COMMAND ${regsvr32} /u $<TARGET_FILE:${dll_target}>)
    set_tests_properties(${fixture}.register PROPERTIES
        FIXTURES_SETUP ${fixture} RESOURCE_LOCK ${fixture})
    set_tests_properties(${fixture}.unregister PROPERTIES
        FIXTURES_CLEANUP ${fixture} RESOURCE_LOCK ${fixture})
endfunction()

function(brackwell_add_vbscript_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 vbs "" "" "ARGS;FIXTURES")
    get_filename_component(script_path "${script}" ABSOLUTE)
    add_test(NAME ${name}
        COMMAND ${brackwell_scripts_dir}/run-vbscript ${BRACKWELL_WINE_PREFIX} ${script_path}
                ${vbs_ARGS})
    if(vbs_FIXTURES)
        set_tests_properties(${name} PROPERTIES
            FIXTURES_REQUIRED "${vbs_FIXTURES}" RESOURCE_LOCK "${vbs_FIXTURES}")
    endif()
endfunction()
