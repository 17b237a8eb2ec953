#include "molvaneproduct.h"
#include "molvanewindow.h"
#include "ryapplication.h"
#include "ryfonts.h"
#include "ryproduct.h"

namespace {

constexpr int qt551 = 0x50501;

} // namespace

int main(int argc, char *argv[])
{
    setProductConstants(molvaneProductConstants());
    RyApplication app(argc, argv, qt551);
    installFontSubstitutions();
    int result = 0;
    {
        MolvaneWindow window;
        window.initializeWindow();
        window.show();
        result = app.exec();
    }
    return result;
}
