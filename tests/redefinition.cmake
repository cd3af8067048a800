# Every exported function of the library, replaced by a program's own at a top level of its own.
add_executable(redefinition tests/redefinition/main.cpp)
target_link_libraries(redefinition PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vob_library>")
target_compile_definitions(redefinition PRIVATE VOB_EXECUTABLE="$<TARGET_FILE:vob>")
set_target_properties(redefinition PROPERTIES ENABLE_EXPORTS ON)

add_test(NAME redefinition COMMAND redefinition)
set_tests_properties(redefinition PROPERTIES TIMEOUT 600)
