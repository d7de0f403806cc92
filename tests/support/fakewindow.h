// Counts the window calls that the dummy video driver cannot show. Like the other fakes, it
// counts the main thread's calls only, and SDL's own function still runs.
#ifndef RAVELITH_TEST_FAKEWINDOW_H
#define RAVELITH_TEST_FAKEWINDOW_H

namespace fake {

// Calls of SDL_WM_IconifyWindow so far; tests compare before and after.
extern int iconifyCalls;

}

#endif
