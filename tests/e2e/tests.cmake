# A player's walks through the whole game: the real binary on a private X server, driven with
# xdotool, against a scripted metaserver and game server on loopback in a private network
# namespace. The screens of each walk are kept as PNG pictures in walk-shots/<walk>/ here.
foreach(walk quit quitkeys)
  add_test(NAME e2e_walk_${walk}
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/walk.py $<TARGET_FILE:ravelith> ${CMAKE_SOURCE_DIR}
                   ${walk} ${CMAKE_CURRENT_BINARY_DIR}/walk-shots/${walk})
  ravelith_test_properties(e2e_walk_${walk} walk e2e)
  set_tests_properties(e2e_walk_${walk} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
