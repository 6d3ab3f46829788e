// The Save Project dialog refuses a name it could not save to while the user can still choose another.
#include "app/save_project_dialog.h"

#include "qt_app.h"
#include "common/qt_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Keeps every error message so the test can count and inspect them.
class TRecordedErrors : public TErrorSink {
public:
    void Error(const QString& message) override { messages << message; }
    QStringList messages;
};

TEST(SaveProjectDialog, RefusesAReadOnlyFileAndAcceptsAWritableOne)
{
    windowstest::App();
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked.sgm");
    const QString open = dir.filePath("open.sgm");
    testcommon::WriteFile(locked, "<project/>");
    testcommon::WriteFile(open, "<project/>");
    // Only the owner and group read bits are set and no write bit, so the dialog should treat this
    // file as not writable.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // Each case gives the name to set, whether accept() should close the dialog, and a fragment
    // the single error must contain; an empty fragment means no error at all.
    const struct {
        QString name;
        bool accepted;
        const char* message;
    } cases[] = {
        {QString(), false, "Please select a project file"},
        {locked, false, "the file is read-only"},
        {dir.path(), false, "the file is read-only"},  // a folder is no file to save to
        {open, true, ""},
        {dir.filePath("new.sgm"), true, ""},
    };
    // Every case uses a fresh dialog and error sink; a refused name leaves the dialog open and not
    // accepted, so the user can pick another name.
    for (const auto& c : cases) {
        TRecordedErrors errors;
        TFormSaveProject dialog(errors);
        dialog.setFileName(c.name);
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name.toStdString();
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.name.toStdString();
        // Tests the first character, so an empty fragment takes the no-error branch.
        if (*c.message) {
            ASSERT_EQ(errors.messages.size(), 1) << c.name.toStdString();
            EXPECT_TRUE(errors.messages.first().contains(c.message)) << errors.messages.first().toStdString();
        } else {
            EXPECT_TRUE(errors.messages.isEmpty()) << c.name.toStdString();
        }
    }
}

} // namespace
