# The sweep and the fuzzer, run briefly, and the library that makes collections frequent.
file(GLOB stress_sources CONFIGURE_DEPENDS tests/stress/*.cpp)
add_executable(stress ${stress_sources})
target_link_libraries(stress PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vob_library>")
target_compile_definitions(stress PRIVATE TESTS_DIRECTORY="${CMAKE_CURRENT_LIST_DIR}")
set_target_properties(stress PROPERTIES ENABLE_EXPORTS ON)

add_test(NAME stress/sweep COMMAND stress sweep 200)
add_test(NAME stress/sweep-compiled COMMAND stress sweep-compiled 200)
add_test(NAME stress/fuzz COMMAND stress fuzz 1000)
set_tests_properties(stress/sweep stress/sweep-compiled stress/fuzz PROPERTIES LABELS stress
                     TIMEOUT 600)

add_library(collect_often MODULE tests/collect_often.cpp)
target_link_libraries(collect_often PRIVATE ${CMAKE_DL_LIBS})
