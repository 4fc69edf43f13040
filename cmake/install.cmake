# The install tree and the Debian package.
#
#   cmake --install build --prefix P      ->  P/lib/pacemeter/{pacemeter, pacemeter.qbox,
#                                                pacemeter_x86_64, pacemeter_x86_32, qbox}
#                                             P/bin/pacemeter -> ../lib/pacemeter/pacemeter
#                                             P/share/man/man1/pacemeter.1.gz
#                                             P/share/bash-completion/completions/pacemeter
#                                             P/share/lintian/overrides/pacemeter
#                                             P/share/doc/pacemeter/{README.md, copyright,
#                                                                    changelog.gz}
#   cpack --config build/CPackConfig.cmake -> the same layout under /usr in a .deb
#
# The launcher finds its archive and the benchmark programs beside its real
# file (it resolves /proc/self/exe), so everything that ships stays in one
# private folder and bin/ holds only a relative link into it. qbox stays in
# that folder too: the archive tool is pacemeter's, not a command of the
# system's.
#
# Installed programs are stripped; their debug information stays in the
# build tree (build/bin/ keeps the programs as linked, and the GNU build ID
# that strip keeps pairs an installed program with its build's copy).
# The packaging data (copyright, changelog, the user's README, the bash
# completion, the manual page's further sections) lies in packaging/: data/
# is what goes into pacemeter.qbox.
set(PACEMETER_INSTALL_DIR lib/pacemeter)
set(PACEMETER_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS pacemeter qbox ${PACEMETER_BENCHMARK_PROGRAM}
        RUNTIME DESTINATION ${PACEMETER_INSTALL_DIR})
install(FILES ${PACEMETER_BIN_DIR}/pacemeter.qbox DESTINATION ${PACEMETER_INSTALL_DIR})
# The 32-bit program comes from its own build when this machine can build it.
install(PROGRAMS ${PACEMETER_BIN_DIR}/pacemeter_x86_32
        DESTINATION ${PACEMETER_INSTALL_DIR} OPTIONAL)
# Strips every installed program, the 32-bit one too (binutils' strip reads
# both ELF classes), as Debian's dh_strip strips an executable.
install(CODE "
  foreach(program pacemeter qbox ${PACEMETER_BENCHMARK_PROGRAM} pacemeter_x86_32)
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PACEMETER_INSTALL_DIR}/\${program}\")
    if(EXISTS \"\${file}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                              --remove-section=.note \"\${file}\"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"${CMAKE_STRIP} could not strip \${file}\")
      endif()
    endif()
  endforeach()")

# A relative link made once in the build tree; installing a link copies the
# link itself, so it stays right under any prefix and inside the package.
set(PACEMETER_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${PACEMETER_LINK_DIR})
file(CREATE_LINK ../${PACEMETER_INSTALL_DIR}/pacemeter ${PACEMETER_LINK_DIR}/pacemeter SYMBOLIC)
install(FILES ${PACEMETER_LINK_DIR}/pacemeter DESTINATION bin)

# Documentation as Debian has it: the copyright file, and the changelog
# compressed with gzip -9n (no name or time stamp in it, so the same
# changelog gives the same file).
find_program(PACEMETER_GZIP gzip REQUIRED)
set(PACEMETER_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
add_custom_command(
  OUTPUT ${PACEMETER_DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PACEMETER_DOC_BUILD_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PACEMETER_PACKAGING_DIR}/changelog ${PACEMETER_DOC_BUILD_DIR}/changelog
  COMMAND ${PACEMETER_GZIP} -9nf ${PACEMETER_DOC_BUILD_DIR}/changelog
  DEPENDS ${PACEMETER_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(pacemeter_changelog ALL DEPENDS ${PACEMETER_DOC_BUILD_DIR}/changelog.gz)
install(FILES ${PACEMETER_PACKAGING_DIR}/copyright ${PACEMETER_DOC_BUILD_DIR}/changelog.gz
        DESTINATION share/doc/pacemeter)
# The README a user of the package reads: what the program does, how to run
# it, read its scores and find its results. The repository's README.md is
# the developers' and points at folders the package does not hold.
install(FILES ${PACEMETER_PACKAGING_DIR}/README.user.md DESTINATION share/doc/pacemeter
        RENAME README.md)

# The manual page pacemeter(1), made from the launcher's --help and
# --version by Debian's help2man (through packaging/help2man-wrapper.sh.in,
# which hands it the usage as the synopsis it reads). help2man reads the
# help as UTF-8 whatever the builder's locale (else its "±" would come out
# as "??"), and cmake/man_page_escapes.cmake writes such characters as
# groff escapes. help2man is a test and
# packaging tool (scripts/install-deps.sh --test): without it the build goes
# on and installs no manual page. SOURCE_DATE_EPOCH, when set, dates the page.
find_program(PACEMETER_HELP2MAN help2man)
if(CMAKE_CROSSCOMPILING)
  # The programs of a cross build may run only under an emulator.
elseif(NOT PACEMETER_HELP2MAN)
  message(STATUS "No manual page: help2man is not installed (scripts/install-deps.sh --test)")
else()
  set(PACEMETER_MAN_PAGE ${PACEMETER_DOC_BUILD_DIR}/pacemeter.1)
  set(PACEMETER_HELP2MAN_WRAPPER ${PACEMETER_DOC_BUILD_DIR}/help2man/pacemeter)
  configure_file(${PACEMETER_PACKAGING_DIR}/help2man-wrapper.sh.in ${PACEMETER_HELP2MAN_WRAPPER}
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${PACEMETER_MAN_PAGE}.gz
    COMMAND ${PACEMETER_HELP2MAN} --no-info --locale=C.UTF-8
            "--name=processor benchmark for Linux on x86"
            --include=${PACEMETER_PACKAGING_DIR}/pacemeter.h2m
            --output=${PACEMETER_MAN_PAGE} ${PACEMETER_HELP2MAN_WRAPPER}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${PACEMETER_MAN_PAGE}
            -P ${PROJECT_SOURCE_DIR}/cmake/man_page_escapes.cmake
    COMMAND ${PACEMETER_GZIP} -9nf ${PACEMETER_MAN_PAGE}
    DEPENDS pacemeter ${PACEMETER_BENCHMARK_PROGRAM} pacemeter_archive
            ${PACEMETER_PACKAGING_DIR}/pacemeter.h2m ${PACEMETER_HELP2MAN_WRAPPER}
            ${PROJECT_SOURCE_DIR}/cmake/man_page_escapes.cmake
    COMMENT "Making the manual page pacemeter(1) with help2man"
    VERBATIM)
  add_custom_target(pacemeter_man_page ALL DEPENDS ${PACEMETER_MAN_PAGE}.gz)
  install(FILES ${PACEMETER_MAN_PAGE}.gz DESTINATION share/man/man1)
endif()

# bash-completion loads a command's completion from this folder by its name.
install(FILES ${PACEMETER_PACKAGING_DIR}/pacemeter.bash
        DESTINATION share/bash-completion/completions RENAME pacemeter)
# lintian's verdict on what the build does on purpose (static linking).
install(FILES ${PACEMETER_PACKAGING_DIR}/lintian-overrides
        DESTINATION share/lintian/overrides RENAME pacemeter)

# Who made the package and where it lives. The project has no public site
# or list yet: the defaults are in the example.org domain, kept for
# examples, so they can reach no one else; a release sets both.
set(PACEMETER_MAINTAINER "pacemeter developers <pacemeter@example.org>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
set(PACEMETER_HOMEPAGE "https://pacemeter.example.org/" CACHE STRING
    "Homepage field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pacemeter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PACEMETER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PACEMETER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PACEMETER_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "processor benchmark for Linux on x86")
set(CPACK_PACKAGE_DESCRIPTION
    "Reports the processor, memory, firmware and operating system, and measures\nthe processor with single- and multi-threaded workloads (hashing,\ncompression, SQL, JSON, text, floating point), each scored against a\nreference machine.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The runtime libraries the programs link, as dpkg-shlibdeps finds them (the
# C libraries are linked from their static archives, so this is libc and the
# C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's folders are 0755 whatever the packager's umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_modes.cmake)
# The Installed-Size field counts what dpkg installs (CPack's counts the
# launcher twice, through its link).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_size.cmake)
include(CPack)
