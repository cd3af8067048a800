# Tests of what the language cannot reach. They link the library and enter the module `vob`.
find_package(GTest REQUIRED)

add_library(compiled_fixture MODULE tests/kernel/compiled.c)
target_include_directories(compiled_fixture PRIVATE c)

file(GLOB kernel_tests CONFIGURE_DEPENDS tests/kernel/*.cpp)
add_executable(kernel-tests ${kernel_tests})
target_link_libraries(kernel-tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vob_library>" GTest::gtest)
target_compile_definitions(kernel-tests PRIVATE COMPILED_FIXTURE="$<TARGET_FILE:compiled_fixture>")
set_target_properties(kernel-tests PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(kernel-tests compiled_fixture)

add_test(NAME kernel COMMAND kernel-tests)
