# From a stored progress at level DATA_LEVEL, plays one level headless with the bot and fails
# unless the level line names the boss and a win, and the stored level has moved on by one.
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}/data/USER_DATA.json "{\"dataVersion\": 1, \"level\": ${DATA_LEVEL}}")
execute_process(COMMAND ${EXE} --headless --autoplay --levels 1 --seed 1 --data-dir ${DIR}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}: ${err}")
endif()
if(NOT out MATCHES "^level ${DATA_LEVEL} \\(boss ${BOSS}\\): won in [0-9]+\\.[0-9] s, boss health 0/[0-9]+[,\n]")
  message(FATAL_ERROR "no boss win in: ${out}")
endif()
file(READ ${DIR}/data/USER_DATA.json stored)
math(EXPR next "${DATA_LEVEL} + 1")
if(NOT stored MATCHES "\"level\": ${next}[,\n ]")
  message(FATAL_ERROR "the stored level did not move on to ${next}: ${stored}")
endif()
