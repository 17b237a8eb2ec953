#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmmathomatic.h"
#include "ryproduct.h"
#include "ryrunprogram.h"

#include <cstdlib>

namespace {

// Cleared once: after the event loop, or at exit() when an embedded object ends the process.
void clearMathomatic()
{
    static bool cleared = false;
    if (cleared)
        return;
    cleared = true;
    PmMathomatic::clear();
}

} // namespace

int main(int argc, char *argv[])
{
    setProductConstants(pelmirProductConstants());
    PmMathomatic::initialise();
    std::atexit(clearMathomatic);

    const int result = runProgramWindow<PelmirWindow>(argc, argv, [](PelmirWindow &window) {
        window.offerWordIntegration();
        window.runInterview();
    });
    clearMathomatic();
    return result;
}
