# Adds each listed subfolder of the current folder that has a CMakeLists.txt, in order, so that
# a module, its tests and its benchmarks join the build by existing.
macro(stickfling_add_present_subdirectories)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endmacro()

# The engine's modules in dependency order; the test and benchmark folders follow the same list.
set(STICKFLING_ENGINE_MODULES core platform physics navigation animation render ui audio
    CACHE STRING "Engine modules to build, in dependency order")
