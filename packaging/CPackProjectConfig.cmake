# Read by cpack: the time stamped on every file and header of the .deb is the last commit's date,
# or the changelog's latest entry outside a git checkout, so the package does not depend on when
# it was built. A SOURCE_DATE_EPOCH already in the environment is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_VELNOR_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE velnor_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE velnor_git_status ERROR_QUIET)
  if(NOT velnor_git_status EQUAL 0 OR velnor_epoch STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_VELNOR_SOURCE_DIR}/packaging/changelog -S Timestamp
                    OUTPUT_VARIABLE velnor_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${velnor_epoch})
endif()
