# Run by CPack on the staged package, before it makes the .deb
# (CPACK_PRE_BUILD_SCRIPTS in install.cmake): every folder gets 0755.
#
# Staging makes folders with the packager's umask, and the .deb keeps the
# modes it finds: under umask 000 /usr/lib/pacemeter, where the launcher
# starts its programs from, would be writable by everyone, under umask 077
# no user but root could enter it. Files need nothing: install() gives them
# their modes itself.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
if(folders)
  file(CHMOD ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
