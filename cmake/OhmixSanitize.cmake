# OHMIX_SANITIZE instruments every target of the tree: "address+undefined"
# (AddressSanitizer and UndefinedBehaviorSanitizer, any undefined behaviour
# ending the program) or "thread" (ThreadSanitizer); empty for none.
set(OHMIX_SANITIZE "" CACHE STRING "Sanitizers: address+undefined, thread or empty")
set_property(CACHE OHMIX_SANITIZE PROPERTY STRINGS "" "address+undefined" "thread")

if(OHMIX_SANITIZE STREQUAL "address+undefined")
  set(OHMIX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(OHMIX_SANITIZE STREQUAL "thread")
  set(OHMIX_SANITIZER_FLAGS -fsanitize=thread)
elseif(NOT OHMIX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "OHMIX_SANITIZE is \"${OHMIX_SANITIZE}\"; use address+undefined, thread or nothing")
endif()

if(OHMIX_SANITIZER_FLAGS)
  add_compile_options(${OHMIX_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${OHMIX_SANITIZER_FLAGS})
endif()

# ohmix_outside_build(<test>): the outside program the install test <test>
# builds against the installed libraries gets the tree's sanitizer flags
# (OUTSIDE_FLAGS), as an instrumented library needs its runtime linked in.
function(ohmix_outside_build test)
  list(JOIN OHMIX_SANITIZER_FLAGS " " flags)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "OUTSIDE_FLAGS=${flags}")
endfunction()
