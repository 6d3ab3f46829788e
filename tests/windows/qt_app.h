// Test helper: the one QApplication that widget tests need, made on first use. The tests run with the
// offscreen platform (ctest sets QT_QPA_PLATFORM=offscreen; a plain run sets it here when unset).
#pragma once

#include <QApplication>
#include <QtGlobal>

namespace windowstest {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_windows";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine (linked for the preview player) wants shared OpenGL contexts set before the
    // application exists, and its globals must not outlive the application at exit: the application is
    // made once and never destroyed.
    static QApplication* app = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace windowstest
