// The widget test executable itself: the shared application starts on the offscreen platform.
#include "windows/qt_app.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowsTestApp, WidgetsCanBeShownOffscreen)
{
    windowstest::App();
    QWidget widget;
    widget.resize(120, 80);
    widget.show();
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.size(), QSize(120, 80));
}
