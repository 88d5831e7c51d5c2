# Runs EXE with ARGS and fails unless it exits with EXPECT_CODE and prints a usage line.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
if(NOT err MATCHES "usage: stickfling")
  message(FATAL_ERROR "no usage text on stderr: ${err}")
endif()
