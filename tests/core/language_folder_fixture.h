// A program folder with an empty languages folder and a settings file of its own, for the tests of
// language files and the language choice.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class TLanguageFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + QStringLiteral("/program/");
        languages = program + QStringLiteral("languages/");
        QDir().mkpath(languages);
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    // A file in the languages folder.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(languages + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString program;
    QString languages;
    std::unique_ptr<QSettings> settings;
};
