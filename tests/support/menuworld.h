// The menu loaded from the program's own art in a fresh working folder (which takes
// "client.dat"), and its release with everything else that loading it filled, so that each test
// starts from nothing and the sanitizer build sees no leak.
#ifndef RAVELITH_TEST_MENUWORLD_H
#define RAVELITH_TEST_MENUWORLD_H

#include "support/tempdir.h"

// Makes data/ and fonts/ of the source tree visible in the folder.
void LinkArt(const tempdir& folder);

// menu::Cleanup, then the match sounds and the pictures of every font.
void UnloadMenu();

#endif
