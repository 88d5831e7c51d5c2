# Runs EXE with ARGS and fails unless it exits with EXPECT_CODE and its stderr holds EXPECT_TEXT
# (by default the usage line).
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
if(NOT DEFINED EXPECT_TEXT)
  set(EXPECT_TEXT "usage: stickfling")
endif()
if(NOT err MATCHES "${EXPECT_TEXT}")
  message(FATAL_ERROR "stderr lacks \"${EXPECT_TEXT}\": ${err}")
endif()
