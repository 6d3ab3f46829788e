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
    static QApplication app(argc, argv);
    return app;
}

} // namespace windowstest
