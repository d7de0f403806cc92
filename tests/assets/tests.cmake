# The committed pictures, fonts, samples and music are what the generator writes today.
add_test(NAME assets_reproducible COMMAND ${CMAKE_SOURCE_DIR}/tools/make-assets --check)
ravelith_test_properties(assets_reproducible assets assets)
