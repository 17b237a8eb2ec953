#ifndef RYRUNPROGRAM_H
#define RYRUNPROGRAM_H

// What both programs' main functions do once their product record is set: the application,
// the font substitutions, then the main window made, shown and run until it closes.

#include "ryapplication.h"
#include "ryfonts.h"

#include <functional>

// The application flags both programs were made with: the Qt 5.5.1 they first ran on.
constexpr int ryProgramApplicationFlags = 0x50501;

// Runs the program's window; afterShow runs once the window shows, before the event loop. The
// window closes before the application does.
template <class Window>
int runProgramWindow(int &argc, char **argv,
                     const std::function<void(Window &)> &afterShow = nullptr)
{
    RyApplication app(argc, argv, ryProgramApplicationFlags);
    installFontSubstitutions();
    int result = 0;
    {
        Window window;
        window.initializeWindow();
        window.show();
        if (afterShow)
            afterShow(window);
        result = app.exec();
    }
    return result;
}

#endif
