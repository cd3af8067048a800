# Random programs, on which the interpreter and the compiler must agree.
add_executable(agreement tests/agreement/main.cpp tests/agreement/programs.cpp)
target_compile_definitions(agreement PRIVATE VOB_EXECUTABLE="$<TARGET_FILE:vob>")

add_test(NAME agreement COMMAND agreement 1 1 40)
set_tests_properties(agreement PROPERTIES TIMEOUT 300)
