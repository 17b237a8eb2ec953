#include "pelmirproduct.h"
#include "pmmathomatic.h"
#include "ryproduct.h"
#include "ryfonts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    setProductConstants(pelmirProductConstants());
    QApplication app(argc, argv);
    installFontSubstitutions();
    PmMathomatic::initialise();
    std::fprintf(stderr, "Pelmir5: the equation window is not built yet.\n");
    PmMathomatic::clear();
    return 0;
}
