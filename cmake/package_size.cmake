# Run by CPack on each .deb it made (CPACK_POST_BUILD_SCRIPTS in
# install.cmake): sets the Installed-Size field to what dpkg will put in
# place, counted as dpkg-gencontrol counts it (KiB: each file rounded up,
# one for every folder and link).
#
# CPack's own figure follows links, so the relative link /usr/bin/pacemeter
# counted the whole launcher a second time (16.3 MB for 12.3 MB installed).
# The package is unpacked with its control files and built again by
# dpkg-deb with only that field changed; files, modes and md5sums are as
# CPack made them.
cmake_minimum_required(VERSION 3.25)

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not unpack ${deb}")
  endif()

  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^${tree}/DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK "${entry}" OR IS_DIRECTORY "${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()

  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${deb}"
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not build ${deb} again")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
