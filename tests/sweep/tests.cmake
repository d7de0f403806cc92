# The sweep that follows every CTest run, on a folder of its own.
add_test(NAME sweep_removes_only_leftovers
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sweep_test.py ${CMAKE_SOURCE_DIR}/tests/support/sweep.py)
ravelith_test_properties(sweep_removes_only_leftovers sweep sweep)
