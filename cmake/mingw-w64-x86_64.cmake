# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model); test programs
# run under Wine. Use with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake after
# scripts/windows-deps has built libpng, Boost.Regex and GoogleTest for Windows.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRACKWELL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRACKWELL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRACKWELL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BRACKWELL_MINGW_TRIPLET}-windres)

# Where scripts/windows-deps keeps its cache; the installed libraries are in its prefix/.
if(NOT "$ENV{BRACKWELL_WINDOWS_DEPS}" STREQUAL "")
    set(brackwell_deps_default "$ENV{BRACKWELL_WINDOWS_DEPS}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(brackwell_deps_default "$ENV{XDG_CACHE_HOME}/brackwell/mingw-w64")
else()
    set(brackwell_deps_default "$ENV{HOME}/.cache/brackwell/mingw-w64")
endif()
set(BRACKWELL_WINDOWS_DEPS "${brackwell_deps_default}" CACHE PATH
    "Cache folder of scripts/windows-deps (libraries for Windows in its prefix/)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRACKWELL_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${BRACKWELL_MINGW_TRIPLET} "${BRACKWELL_WINDOWS_DEPS}/prefix")
list(APPEND CMAKE_PREFIX_PATH "${BRACKWELL_WINDOWS_DEPS}/prefix")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The dependency prefix has static libraries only; zlib's package has an import library too,
# which would make programs need zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
set(Boost_USE_STATIC_LIBS ON)

# The C and C++ runtimes (and winpthread) go into each DLL and program, so that they need
# nothing beyond the system's DLLs.
set(brackwell_static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${brackwell_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${brackwell_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${brackwell_static_runtime}")

# Test programs (add_test, gtest_discover_tests) run under Wine, in a prefix of this build tree
# unless WINEPREFIX is set.
get_filename_component(brackwell_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${brackwell_source_root}/scripts/wine-run;--default-prefix;${CMAKE_BINARY_DIR}/wine-prefix")
