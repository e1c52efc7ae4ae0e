# Version resources for Linux files. Linux has no resources, so the version resource of a file's
# .rc (the same one the Windows build links) is compiled by windres and carried in an ELF
# section, where the platform layer's version calls read it.
set(BRACKWELL_VERSION_SECTION ".version_resource")

function(brackwell_embed_version_resource target rc_file)
    if(WIN32)
        return() # the Windows build links the .rc itself
    endif()
    find_program(BRACKWELL_WINDRES x86_64-w64-mingw32-windres REQUIRED)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
    set(version ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
    add_custom_command(OUTPUT ${version}
        COMMAND ${BRACKWELL_WINDRES} -O res ${rc_file} -o ${res}
        COMMAND extract_version_resource ${res} ${version}
        DEPENDS ${rc_file} extract_version_resource
        COMMENT "Compiling the version resource of ${target}")
    add_custom_target(${target}_version_resource DEPENDS ${version})
    add_dependencies(${target} ${target}_version_resource)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section ${BRACKWELL_VERSION_SECTION}
                --add-section ${BRACKWELL_VERSION_SECTION}=${version}
                --set-section-flags ${BRACKWELL_VERSION_SECTION}=noload,readonly
                $<TARGET_FILE:${target}>
        COMMENT "Putting the version resource into ${target}")
endfunction()
