# Every library comes from Debian's packages (scripts/bootstrap.sh installs them).
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(Threads REQUIRED)

if(STICKFLING_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(STICKFLING_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
