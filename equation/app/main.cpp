#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmmathomatic.h"
#include "ryapplication.h"
#include "ryfonts.h"
#include "ryproduct.h"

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

constexpr int qt551 = 0x50501;

} // namespace

int main(int argc, char *argv[])
{
    setProductConstants(pelmirProductConstants());
    PmMathomatic::initialise();
    std::atexit(clearMathomatic);

    RyApplication app(argc, argv, qt551);
    installFontSubstitutions();
    int result = 0;
    {
        PelmirWindow window;
        window.initializeWindow();
        window.show();
        window.offerWordIntegration();
        window.runInterview();
        result = app.exec();
    }
    clearMathomatic();
    return result;
}
