# ohmix_install_library(<name> DESCRIPTION <text> [REQUIRES <package>...])
#
# Installs the shared library <name> of the current folder as a package of
# its own (install component <name>): the library under lib/, the headers of
# include/<name>/ under include/, a CMake package (find_package(<name>) gives
# the imported target <name>::<name>, finding the packages it REQUIRES first)
# and a pkg-config file <name>.pc.
include(CMakePackageConfigHelpers)

set(OHMIX_PACKAGE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})

function(ohmix_install_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "REQUIRES")
    set(package_dir lib/cmake/${name})

    install(TARGETS ${name} EXPORT ${name}Targets
        LIBRARY DESTINATION lib COMPONENT ${name} NAMELINK_COMPONENT ${name})
    install(DIRECTORY include/${name} DESTINATION include COMPONENT ${name})
    install(EXPORT ${name}Targets NAMESPACE ${name}:: DESTINATION ${package_dir} COMPONENT ${name})

    # Required packages are looked for in this package's prefix first.
    set(dependencies "")
    set(pc_requires "")
    foreach(required IN LISTS arg_REQUIRES)
        string(APPEND dependencies
            "find_dependency(${required} ${PROJECT_VERSION} HINTS \"\${PACKAGE_PREFIX_DIR}\")\n")
        list(APPEND pc_requires "${required} >= ${PROJECT_VERSION}")
    endforeach()
    list(JOIN pc_requires ", " pc_requires)
    set(description ${arg_DESCRIPTION})

    configure_package_config_file(${OHMIX_PACKAGE_TEMPLATES}/LibraryConfig.cmake.in
        ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake
        INSTALL_DESTINATION ${package_dir})
    write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    configure_file(${OHMIX_PACKAGE_TEMPLATES}/library.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc @ONLY)

    install(FILES
            ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake
            ${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT ${name})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc DESTINATION lib/pkgconfig COMPONENT ${name})
endfunction()
