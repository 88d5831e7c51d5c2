# One interface target carries the project's compile options, so every target of ours gets the same.
add_library(stickfling_options INTERFACE)
target_compile_options(stickfling_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough)
if(STICKFLING_WERROR)
  target_compile_options(stickfling_options INTERFACE -Werror)
endif()
if(STICKFLING_SANITIZE)
  target_compile_options(stickfling_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(stickfling_options INTERFACE -fsanitize=address,undefined)
endif()
