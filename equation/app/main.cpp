#include "pmmathomatic.h"
#include "ryfonts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    PmMathomatic::initialise();
    std::fprintf(stderr, "Pelmir5: the equation window is not built yet.\n");
    PmMathomatic::clear();
    return 0;
}
