# Run by cpack once the files are in its staging folder, before it packs them: every folder
# rwxr-xr-x, whatever the umask of who builds, so that the packages are the same bytes under any
# umask and anyone may read what they install. (The install sets its own folders so too; the
# folders cpack makes for its staging are made under the umask.)
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
