/*
 * Installs the structure program's product constants, then runs its window.
 */
#include "molvaneproduct.h"
#include "molvanewindow.h"
#include "ryproduct.h"
#include "ryrunprogram.h"

int main(int argc, char *argv[])
{
    setProductConstants(molvaneProductConstants());
    return runProgramWindow<MolvaneWindow>(argc, argv);
}
