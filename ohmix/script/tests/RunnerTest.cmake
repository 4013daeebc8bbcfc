# The script runner as a batch tool: a table of invocations, each with the
# exit status, standard output and standard error it must give.
# Run with -DDRIVER=<ohmix-run> -DWORK=<scratch folder>; each run works in a
# new folder below it, removed when it ends, so that runs side by side keep
# apart.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mktemp -d ${WORK}/run.XXXXXX
    OUTPUT_VARIABLE run_folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "no scratch folder below ${WORK}")
endif()
set(WORK ${run_folder})
file(WRITE ${WORK}/error-then-quit.ohmi "printf(\"before\\n\");\nx = nobody;\nquit;\nprintf(\"after\\n\");\n")
file(WRITE ${WORK}/sound.ohmi "x = [1, 2; \\\n 3, 4];\nprintf(\"%g\\n\", x(2, 1));\n")
file(WRITE ${WORK}/syntax.ohmi "x = (1;\nprintf(\"next\\n\");\n")
file(WRITE ${WORK}/stdin.txt "printf(\"from standard input\\n\");\n")
# Blank lines, blanks alone, a comment alone and a CR alone are lines of the
# script as in an included file; so are the lines of a continued command.
file(WRITE ${WORK}/lines.ohmi "a = 1;\n\n   \t\n// only a comment\n\r\nb = nobody;\nx = 1 +;\n\r\nd = alsonobody;\n")
file(WRITE ${WORK}/include-lines.ohmi "#include \"lines.ohmi\"\n")
file(WRITE ${WORK}/continued.ohmi "a = 1 + \\\n\n  nobody;\nb = \\\n  2 +;\nc = alsonobody;\n")
# A raw case that ends right after its branch section's end: read with a
# notice on standard error, which is no error of the command.
file(WRITE ${WORK}/cut.raw "0  100.000\n TWO BUSES\n CUT AFTER THE BRANCHES\n"
    "      1, 3, 0, 0, 0, 0, 1, 1.0, 0.0, 'SWING', 100.0, 1\n"
    "      2, 1, 50, 10, 0, 0, 1, 1.0, 0.0, 'LOAD', 100.0, 1\n"
    "0 / END OF BUS DATA\n"
    "     1, '1 ', 50, 0, 99, -99, 1.0, 0, 100, 0, 1, 0, 0, 1, 1, 100, 200, 0\n"
    "0 / END OF GENERATOR DATA\n"
    "      1, 2, '1 ', 0, 0.1, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1\n"
    "0 / END OF BRANCH DATA\n")
file(WRITE ${WORK}/cut-case.ohmi "SSNet(\"n\", \"cut.raw\", \"\", \"\");\nprintf(\"%g buses\\n\", Rows(SSNetB(\"n\")));\n")
file(WRITE ${WORK}/full.ohmi "fopen(\"/dev/full\", \"w\");\nfprintf(\"/dev/full\", \"lost\\n\");\nprintf(\"after\\n\");\n")

set(failures "")

# check <name> <expected status> <stdout regex> <stderr regex> <arguments...>
# An argument "<" followed by a file feeds that file as standard input.
function(check name status out_regex err_regex)
    set(arguments ${ARGN})
    set(input "")
    list(FIND arguments "<" at)
    if(at GREATER -1)
        math(EXPR file_at "${at} + 1")
        list(GET arguments ${file_at} input)
        list(REMOVE_AT arguments ${at} ${file_at})
        set(input INPUT_FILE ${input})
    endif()
    execute_process(COMMAND ${DRIVER} ${arguments} ${input}
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    if(NOT result EQUAL status OR NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
        set(failures "${failures}\n${name}: exit ${result}\n--- stdout ---\n${out}--- stderr ---\n${err}"
            PARENT_SCOPE)
    endif()
endfunction()

check("sound script" 0 "^3\n$" "^$" sound.ohmi)
check("script on standard input" 0 "^from standard input\n$" "^$" "<" ${WORK}/stdin.txt)
check("syntax error" 1 "^next\n$" "^Line 1: Syntax error\n" syntax.ohmi)
check("quit after an error" 1 "^before\n$" "nobody" error-then-quit.ohmi)
check("lines of the script" 1 "^$"
    "^Line 6: Unknown variable: 'nobody'[^\n]*\nLine 7: Syntax error\nLine 9: Unknown variable: 'alsonobody'[^\n]*\n$"
    lines.ohmi)
check("lines of an included script" 1 "^$"
    "^File: lines.ohmi Line 6: Unknown variable: 'nobody'[^\n]*\nFile: lines.ohmi Line 7: Syntax error\nFile: lines.ohmi Line 9: Unknown variable: 'alsonobody'[^\n]*\n$"
    include-lines.ohmi)
check("lines of continued commands" 1 "^$"
    "^Line 3: Unknown variable: 'nobody'[^\n]*\nLine 5: Syntax error\nLine 6: Unknown variable: 'alsonobody'[^\n]*\n$"
    continued.ohmi)
check("raw case read with a notice" 0 "^2 buses\n$"
    "^File: cut.raw line: 10 Case ends without its transformer adjustment, area interchange, two-terminal DC and switched shunt sections\n$"
    cut-case.ohmi)
check("help" 0 "^usage: ohmix-run \\[script\\]\n.*Exit status" "^$" --help)
check("two scripts" 2 "^$" "^usage: ohmix-run \\[script\\]\n" sound.ohmi sound.ohmi)
check("unknown option" 2 "^$" "^usage: ohmix-run" --verbose)
# Script files that cannot be opened: ohmix/script/driver/tests.

# Standard output, or a file, on a device that refuses every write.
if(EXISTS /dev/full)
    check("file refusing the text" 1 "^after\n$"
        "^Line 2: fprintf\\(\\) failed to write /dev/full: No space left on device: \n$" full.ohmi)
    execute_process(COMMAND ${DRIVER} sound.ohmi WORKING_DIRECTORY ${WORK}
        OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE result)
    if(NOT result EQUAL 1 OR NOT err STREQUAL "ohmix-run: write error on standard output\n")
        set(failures "${failures}\nfull standard output: exit ${result}\n--- stderr ---\n${err}")
    endif()
endif()

file(REMOVE_RECURSE ${WORK})
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
