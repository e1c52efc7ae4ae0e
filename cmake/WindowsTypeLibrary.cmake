# Type libraries of the Windows build's COM servers.
#
#   brackwell_add_type_library(<target> <idl file> <rc file>)
#
# Compiles the IDL file with widl (-m64) into <stem>.tlb and the C/C++ header <stem>.h in the
# current binary folder, against the IDL files of libwine-dev and with Wine's stdole2.tlb on
# the library path (for importlib("stdole2.tlb")). The rc file, added to the target, embeds the
# type library with the line
#     1 TYPELIB "<stem>.tlb"
# and is recompiled whenever the type library changes; the target's sources include "<stem>.h"
# for the interface declarations and the GUIDs (DEFINE_GUID; define them once with <initguid.h>).
set(BRACKWELL_WINE_IDL_DIR /usr/include/wine/wine/windows CACHE PATH
    "IDL files of libwine-dev (oaidl.idl, ocidl.idl, ...)")
set(BRACKWELL_WINE_TYPELIB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH
    "Folder of Wine's stdole2.tlb")
find_program(BRACKWELL_WIDL NAMES ${BRACKWELL_MINGW_TRIPLET}-widl x86_64-w64-mingw32-widl widl
             REQUIRED)

function(brackwell_add_type_library target idl rc)
    get_filename_component(idl_path "${idl}" ABSOLUTE)
    get_filename_component(rc_path "${rc}" ABSOLUTE)
    get_filename_component(stem "${idl}" NAME_WE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR})
    set(tlb ${out_dir}/${stem}.tlb)
    set(header ${out_dir}/${stem}.h)
    set(widl_common ${BRACKWELL_WIDL} -m64 -I${BRACKWELL_WINE_IDL_DIR})
    add_custom_command(
        OUTPUT ${tlb} ${header}
        COMMAND ${widl_common} -t -L${BRACKWELL_WINE_TYPELIB_DIR} -o ${tlb} ${idl_path}
        COMMAND ${widl_common} -h -o ${header} ${idl_path}
        DEPENDS ${idl_path}
        COMMENT "Type library ${stem}.tlb"
        VERBATIM)
    add_custom_target(${target}_type_library DEPENDS ${tlb} ${header})
    add_dependencies(${target} ${target}_type_library)
    target_sources(${target} PRIVATE ${rc_path} ${header})
    # windres finds the .tlb through the include path; the object depends on the file.
    set_source_files_properties(${rc_path} PROPERTIES OBJECT_DEPENDS ${tlb})
    target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
