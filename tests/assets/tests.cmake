# The committed pictures, fonts, samples and music are what the generator writes today. Its
# temporary folders go into one named after the shell that runs it, removed when it ends; what a
# killed run leaves is swept after the CTest run.
add_test(NAME assets_reproducible
         COMMAND /bin/sh -c "work=$(mktemp -d /tmp/ravelith-assets-$$-XXXXXX) || exit 1
                             TMPDIR=$work \"$1\" --check; status=$?
                             rm -rf \"$work\"; exit $status"
                 sh ${CMAKE_SOURCE_DIR}/tools/make-assets)
ravelith_test_properties(assets_reproducible assets assets)
