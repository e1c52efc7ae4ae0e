# Test discovery for both builds. The Windows test programs run under Wine, so their tests are
# listed when CTest runs rather than after each link.
include(GoogleTest)

function(brackwell_discover_tests target)
    if(CMAKE_CROSSCOMPILING)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${ARGN})
    else()
        gtest_discover_tests(${target} ${ARGN})
    endif()
endfunction()
