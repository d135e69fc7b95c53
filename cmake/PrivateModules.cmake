# Shared objects that the programs load on first use (src/modules/PrivateModule.h): installed into
# the program's private folder, beside the update program, found from the executable's place (the
# update program finds them beside itself).
set(TESSALY_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessaly)
file(RELATIVE_PATH TESSALY_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tessaly)
# The build-tree folders of programs that load them; there a module is found beside the executable.
set(TESSALY_MODULE_USER_DIRS src/app src/cli tests bench)

# tessaly_private_module(TARGET SOURCES...): a module exporting only its Tessaly* entry points, so its
# copies of our libraries never stand in for the program's own.
function(tessaly_private_module target)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "" LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module.map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map)
    if(NOT TESSALY_BUILD_FUZZ)
        # Every symbol resolved at link time: a module that cannot be loaded fails the build, not a
        # user's export. (clang leaves the fuzzer's and sanitizers' hooks to the program.)
        target_link_options(${target} PRIVATE -Wl,-z,defs)
    endif()
    tessaly_warnings(${target})
    foreach(dir IN LISTS TESSALY_MODULE_USER_DIRS)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${dir}
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${target}>
                ${CMAKE_BINARY_DIR}/${dir}/$<TARGET_FILE_NAME:${target}>
            VERBATIM)
    endforeach()
    install(TARGETS ${target} LIBRARY DESTINATION ${TESSALY_MODULE_INSTALL_DIR})
endfunction()
