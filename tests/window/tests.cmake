# The real game on a private X server: the window and what it shows.
add_test(NAME window_splash
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/splash_window.py $<TARGET_FILE:ravelith> $<TARGET_FILE:failshim> ${CMAKE_SOURCE_DIR})
ravelith_test_properties(window_splash window window)
