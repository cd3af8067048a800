# The transcript runner, and one test for each transcript and evaluation mode.
file(GLOB runner_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/runner/*.cpp)
add_executable(run-transcript ${runner_sources})
target_compile_definitions(run-transcript PRIVATE VOB_EXECUTABLE="$<TARGET_FILE:vob>")
set_target_properties(run-transcript PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

enable_testing()
set(transcript_root ${CMAKE_CURRENT_LIST_DIR}/transcripts)
file(GLOB_RECURSE transcripts CONFIGURE_DEPENDS RELATIVE ${transcript_root}
     ${transcript_root}/*.vob-test)

foreach(transcript ${transcripts})
  string(REGEX REPLACE "(\\.ast|\\.auto)?\\.vob-test$" "" name ${transcript})
  set(modes ast auto)
  if(transcript MATCHES "\\.(ast|auto)\\.vob-test$")
    set(modes ${CMAKE_MATCH_1})
  endif()
  foreach(mode ${modes})
    set(command run-transcript ${mode} ${transcript_root}/${transcript})
    # The sanitizer's checks make C frames larger, so the test of deep nesting gets a larger C
    # stack there to reach the same depths.
    if(CMAKE_BUILD_TYPE STREQUAL "Sanitize" AND name STREQUAL "ast/limits")
      set(command sh -c "ulimit -S -s 32768 && exec \"$0\" \"$@\"" $<TARGET_FILE:run-transcript>
                  ${mode} ${transcript_root}/${transcript})
    endif()
    add_test(NAME ${name}:${mode} COMMAND ${command})
    set_tests_properties(${name}:${mode} PROPERTIES LABELS ${mode} TIMEOUT 300)
  endforeach()
endforeach()

# The examples in the documents.
foreach(document README docs/tour docs/reference)
  foreach(mode ast auto)
    add_test(NAME ${document}:${mode}
             COMMAND run-transcript ${mode} ${PROJECT_SOURCE_DIR}/${document}.md)
    set_tests_properties(${document}:${mode} PROPERTIES LABELS ${mode} TIMEOUT 300
                         ENVIRONMENT PKG_CONFIG_PATH=${PROJECT_BINARY_DIR})
  endforeach()
endforeach()
