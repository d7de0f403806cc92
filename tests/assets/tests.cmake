# The committed pictures, fonts, samples and music are what the generator writes today.
add_test(NAME assets_reproducible COMMAND ${CMAKE_SOURCE_DIR}/tools/make-assets --check)
set_tests_properties(assets_reproducible PROPERTIES LABELS assets TIMEOUT 120)
