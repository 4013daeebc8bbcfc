# Runs one script test: DRIVER on SCRIPT, comparing standard output with
# EXPECTED_OUT and, when that file exists, standard error with EXPECTED_ERR.
execute_process(COMMAND ${DRIVER} ${SCRIPT}
    OUTPUT_VARIABLE actual_out
    ERROR_VARIABLE actual_err
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${DRIVER} ${SCRIPT} exited with ${result}\nstderr:\n${actual_err}")
endif()

function(compare stream expected_file actual)
    file(READ ${expected_file} expected)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${stream} differs from ${expected_file}\n--- expected ---\n${expected}--- actual ---\n${actual}--- end ---")
    endif()
endfunction()

compare("standard output" ${EXPECTED_OUT} "${actual_out}")
if(EXISTS ${EXPECTED_ERR})
    compare("standard error" ${EXPECTED_ERR} "${actual_err}")
endif()
