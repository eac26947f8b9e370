# SPDX-License-Identifier: MIT
# Fuzzes ParseSearchValue on a fresh copy of the seed corpus, so that new inputs never land in
# the source tree; crashing inputs go to artifacts/ beside the fuzzer.
# Needs FUZZER and WORK_CORPUS; OPTIONS holds further libFuzzer flags, such as the run's limit.
get_filename_component(fuzzer_dir ${FUZZER} DIRECTORY)
file(REMOVE_RECURSE ${WORK_CORPUS})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/corpus/ DESTINATION ${WORK_CORPUS})
file(MAKE_DIRECTORY ${fuzzer_dir}/artifacts)

# Longer inputs only repeat the length check; 300 keeps the 255/256-byte boundary in reach.
execute_process(
    COMMAND ${FUZZER} -timeout=5 -max_len=300 -dict=${CMAKE_CURRENT_LIST_DIR}/parsesearchvalue.dict
        -artifact_prefix=${fuzzer_dir}/artifacts/ ${OPTIONS} ${WORK_CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} ended with ${result}")
endif()
