// Lets a fuzz target call a reader that ends the program on bad input, as the program's own
// readers do with exit(). The targets are linked with --wrap for exit, fopen and fclose: while a
// call runs under Guarded, exit() returns to Guarded instead of ending the process, and the files
// the call opened and left open are closed, as the end of the process would close them.
#ifndef RAVELITH_FUZZ_EXITGUARD_H
#define RAVELITH_FUZZ_EXITGUARD_H

#include <functional>

namespace exitguard {

// Runs the call; -1 when it returned, otherwise the code it gave exit().
int Guarded(const std::function<void()>& call);

}

#endif
