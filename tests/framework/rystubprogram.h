#ifndef RYSTUBPROGRAM_H
#define RYSTUBPROGRAM_H

// The stub product as a program (tools/ryframe-demo, and the framework's window test when
// RYFRAME_DEMO is set). The arguments are the program's command line. RYFRAME_GRAPHICS=n starts
// with n graphics (at most 50), RYFRAME_PRODUCT=structure uses the structure-like test product,
// RYFRAME_SCREENSHOT=file.png saves the screen after a moment and ends (RYFRAME_OPEN_MENU opens
// the File menu first), and RYFRAME_QUIT_AFTER_SHOW ends with exit code 3 once the window is
// shown.

#include "rystubwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

inline int runStubProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool structure = qgetenv("RYFRAME_PRODUCT") == "structure";
    setProductConstants(fictionalProduct(structure));
    RyStubWindow window(true, !structure);
    window.arguments = QCoreApplication::arguments();
    window.initializeWindow();
    for (int n = qEnvironmentVariableIntValue("RYFRAME_GRAPHICS"); window.collection
         && window.collection->count() < qMin(n, 50);)
        window.newGraphic();
    if (window.collection && window.collection->count() > 1) {
        // Start on the first graphic so that the strip shows them all.
        window.collection->setCurrentIndex(0);
        window.selectCurrentInFilmStrip();
    }
    window.show();
    if (qEnvironmentVariableIsSet("RYFRAME_QUIT_AFTER_SHOW"))
        return 3;
    const QString screenshot = qEnvironmentVariable("RYFRAME_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        if (qEnvironmentVariableIsSet("RYFRAME_OPEN_MENU")) {
            QTimer::singleShot(500, &window, [&] {
                const QRect entry = window.menuBar()->actionGeometry(window.fileMenu->menuAction());
                window.fileMenu->popup(window.menuBar()->mapToGlobal(entry.bottomLeft()));
            });
        }
        QTimer::singleShot(1500, &window, [&] {
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            QCoreApplication::exit(shot.save(screenshot) ? 0 : 1);
        });
    }
    return app.exec();
}

#endif
