#include "rystubprogram.h"

#include "ryfonts.h"

#include <QCoreApplication>

// The fonts are registered as soon as the application object exists, as in both programs.
static void onApplicationStart()
{
    installFontSubstitutions();
}
Q_COREAPP_STARTUP_FUNCTION(onApplicationStart)

int main(int argc, char **argv)
{
    return runStubProgram(argc, argv);
}
