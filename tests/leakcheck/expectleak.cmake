# Runs PROGRAM and passes only when LeakSanitizer reports the leak it makes in its own source.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} stopped with 0: its leak went unreported\n${output}")
endif()
if(NOT output MATCHES "LeakSanitizer: detected memory leaks" OR NOT output MATCHES "leakinaslot\\.cpp")
  message(FATAL_ERROR "no leak report naming leakinaslot.cpp from ${PROGRAM}\n${output}")
endif()
message(STATUS "the leak made in a connected lambda is reported")
