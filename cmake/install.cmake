# The install tree and the Debian package.
#
#   cmake --install build --prefix P      ->  P/lib/pacemeter/{pacemeter, pacemeter.qbox,
#                                                pacemeter_x86_64, pacemeter_x86_32, qbox}
#                                             P/bin/pacemeter -> ../lib/pacemeter/pacemeter
#                                             P/bin/qbox      -> ../lib/pacemeter/qbox
#   cpack --config build/CPackConfig.cmake -> the same layout under /usr in a .deb
#
# The launcher finds its archive and the benchmark programs beside its real
# file (it resolves /proc/self/exe), so everything that ships stays in one
# private folder and bin/ holds only relative links into it.
set(PACEMETER_INSTALL_DIR lib/pacemeter)

install(TARGETS pacemeter qbox ${PACEMETER_BENCHMARK_PROGRAM}
        RUNTIME DESTINATION ${PACEMETER_INSTALL_DIR})
install(FILES ${PACEMETER_BIN_DIR}/pacemeter.qbox DESTINATION ${PACEMETER_INSTALL_DIR})
# The 32-bit program comes from its own build when this machine can build it.
install(PROGRAMS ${PACEMETER_BIN_DIR}/pacemeter_x86_32
        DESTINATION ${PACEMETER_INSTALL_DIR} OPTIONAL)

# Relative links made once in the build tree; installing a link copies the
# link itself, so they stay right under any prefix and inside the package.
set(PACEMETER_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${PACEMETER_LINK_DIR})
foreach(program pacemeter qbox)
  file(CREATE_LINK ../${PACEMETER_INSTALL_DIR}/${program} ${PACEMETER_LINK_DIR}/${program} SYMBOLIC)
  install(FILES ${PACEMETER_LINK_DIR}/${program} DESTINATION bin)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/pacemeter)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pacemeter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "pacemeter developers <pacemeter@localhost>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "processor benchmark for Linux on x86")
set(CPACK_PACKAGE_DESCRIPTION
    "Reports the processor, memory, firmware and operating system, and measures\nthe processor with single- and multi-threaded workloads (hashing,\ncompression, SQL, JSON, text, floating point), each scored against a\nreference machine.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps debug information for profiling; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The runtime libraries the programs link, as dpkg-shlibdeps finds them (the
# C libraries are linked from their static archives, so this is libc and the
# C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's folders are 0755 whatever the packager's umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_modes.cmake)
include(CPack)
