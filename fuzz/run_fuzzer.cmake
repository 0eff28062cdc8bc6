# Runs one fuzz target from its seed corpus (a ctest test, see CMakeLists.txt).
#
# By default a fixed count of runs (RUNS) with a fixed seed, from the seeds
# alone: the short run of test.sh, the same work every time. When the
# environment variable VIALUNE_FUZZ_SECONDS is set, the target runs that many
# seconds instead and keeps what it learns in its work corpus for the next
# long run. A failing input is saved under ARTIFACTS.
#   cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DARTIFACTS=... -DRUNS=... [-DOPTIONS=...] -P run_fuzzer.cmake
foreach(variable FUZZER SEEDS WORK ARTIFACTS RUNS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=...")
    endif()
endforeach()

if(DEFINED ENV{VIALUNE_FUZZ_SECONDS})
    set(limit -max_total_time=$ENV{VIALUNE_FUZZ_SECONDS})
else()
    file(REMOVE_RECURSE "${WORK}")
    set(limit -runs=${RUNS} -seed=1)
endif()
file(MAKE_DIRECTORY "${WORK}" "${ARTIFACTS}")

# New inputs go to the work corpus (the first folder); the seeds are only read.
execute_process(
    COMMAND "${FUZZER}" ${limit} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${ARTIFACTS}/ ${OPTIONS} "${WORK}" "${SEEDS}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is saved in ${ARTIFACTS}/")
endif()
