# Copies the shipped assets, breaks one arena file (a member of the wrong type) and expects the
# game to refuse to start, exit 1, and name the file and the member.
file(REMOVE_RECURSE ${WORK})
file(COPY ${ASSETS}/ DESTINATION ${WORK})
file(READ ${WORK}/arenas/Arena_Meadow.json text)
string(REGEX REPLACE "\"name\": *\"[^\"]*\"" "\"name\": 7" text "${text}")
file(WRITE ${WORK}/arenas/Arena_Meadow.json "${text}")
execute_process(COMMAND ${EXE} --headless --frames 5 --assets ${WORK} --data-dir ${DATA}
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, expected 1: ${err}")
endif()
if(NOT err MATCHES "Arena_Meadow.json.name")
  message(FATAL_ERROR "stderr does not name the member: ${err}")
endif()
