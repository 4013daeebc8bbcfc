# Runs one script test: DRIVER on SCRIPT, comparing standard output with
# EXPECTED_OUT and, when that file exists, standard error with EXPECTED_ERR.
# The driver must exit 1 when error text is expected, else 0.
execute_process(COMMAND ${DRIVER} ${SCRIPT}
    OUTPUT_VARIABLE actual_out
    ERROR_VARIABLE actual_err
    RESULT_VARIABLE result)
set(expected_result 0)
if(EXISTS ${EXPECTED_ERR})
    file(SIZE ${EXPECTED_ERR} expected_err_size)
    if(expected_err_size GREATER 0)
        set(expected_result 1)
    endif()
endif()
if(NOT result EQUAL expected_result)
    message(FATAL_ERROR "${DRIVER} ${SCRIPT} exited with ${result}, not ${expected_result}\nstderr:\n${actual_err}")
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
