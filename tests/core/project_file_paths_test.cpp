/*
 * Tests the path and value helpers that project files rely on, each as a table of inputs and
 * expected results. MakeProgramRelative shortens paths inside a program folder, and ResolvePath
 * turns stored text back into an absolute path. FilesFolderName, SafeOutputName and SafeSubfolder
 * keep names read from a file inside their folder. The Read*Text helpers parse booleans, integers
 * and colours, throwing EProjectFileError on bad text. Every EXPECT streams its input, so a
 * failure names the row that broke.
 */
#include "project/project_file_error.h"
#include "project/project_paths.h"
#include "project/project_values.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// One input for MakeProgramRelative and the text it should become.
struct RelativeCase {
    const char* path;
    const char* expected; // "/" separators; compared after native conversion
};

// The rows depend on the platform. On Windows the expectations ignore case and accept backslashes,
// so "c:\\prog\\lumivale\\images\\p.jpg" still becomes "images/p.jpg". Another drive or folder
// comes back unchanged.
TEST(ProjectPaths, MakeProgramRelative)
{
#ifdef Q_OS_WIN
    const QString program = "C:/Prog/Lumivale/";
    const RelativeCase cases[] = {
        {"", ""},
        {"C:/Prog/Lumivale/images/p.jpg", "images/p.jpg"},
        {"c:\\prog\\lumivale\\images\\p.jpg", "images/p.jpg"},
        {"D:/Pics/a.jpg", "D:/Pics/a.jpg"},
        {"C:/Other/a.jpg", "C:/Other/a.jpg"},
    };
#else
    // The program folder ends in "/", and the rows below show that the comparison works by whole
    // folder names, not by string prefix.
    const QString program = "/opt/prog/";
    const RelativeCase cases[] = {
        {"", ""},
        {"/opt/prog/images/p.jpg", "images/p.jpg"},
        {"/opt/prog/a.mp3", "a.mp3"},
        {"/opt/Prog/images/p.jpg", "/opt/Prog/images/p.jpg"}, // case matters on this file system
        {"/home/u/a.jpg", "/home/u/a.jpg"},                  // outside: unchanged
        {"/home/opt/prog/a.jpg", "../../home/opt/prog/a.jpg"}, // contains the folder further in
        {"/opt/progs/a.jpg", "/opt/progs/a.jpg"},            // a longer sibling name is not inside
    };
#endif
    for (const RelativeCase& c : cases) {
        const QString got = MakeProgramRelative(QString::fromUtf8(c.path), program);
        // Both sides go through fromNativeSeparators, so a result with Windows backslashes still
        // equals the "/" expectation.
        EXPECT_EQ(QDir::fromNativeSeparators(got), QDir::fromNativeSeparators(QString::fromUtf8(c.expected))) << c.path;
    }
}

// The expectations show what ResolvePath does. Backslashes become "/", and drive-letter paths stay
// as they are. Relative text is joined to the base, and a base without a trailing slash still gets
// one. With an empty base the program folder is used and ".." is collapsed, so "..\\other\\a.jpg"
// becomes "/opt/other/a.jpg".
TEST(ProjectPaths, ResolvePath)
{
    struct Case {
        const char* text;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/p/project/", ""},
        {"C:\\Pics\\a.jpg", "/p/project/", "C:/Pics/a.jpg"},
        {"d:/x.mp3", "", "d:/x.mp3"},
        {"Trip_files\\a.jpg", "/p/project", "/p/project/Trip_files/a.jpg"},
        {"images/p.jpg", "", "/opt/prog/images/p.jpg"},
        {"..\\other\\a.jpg", "", "/opt/other/a.jpg"},
        // A network path has no drive letter and gets the base folder in front.
        {"\\\\server\\share\\a.jpg", "/p/project/", "/p/project/server/share/a.jpg"},
#ifndef Q_OS_WIN
        {"/home/u/a.jpg", "/p/project/", "/home/u/a.jpg"},
#endif
    };
    for (const Case& c : cases) {
        // Every row uses the same program folder "/opt/prog/".
        EXPECT_EQ(ResolvePath(c.text, c.base, "/opt/prog/"), QString::fromUtf8(c.expected)) << c.text;
    }
}

// FilesFolderName takes the file name without its extension and adds "_files/". SafeOutputName
// keeps only the last component, so ".." leaves nothing. SafeSubfolder drops roots, drive letters,
// "." and ".." rather than resolving them: "C:\\x\\..\\y" gives "x/y", not "y".
TEST(ProjectPaths, NamesReadFromAFileStayInsideTheirFolder)
{
    EXPECT_EQ(FilesFolderName("/w/My Show.sgm"), "My Show_files/");
    EXPECT_EQ(FilesFolderName("C:\\w\\Trip.sgm"), "Trip_files/");
    const std::pair<const char*, const char*> names[] = {
        {"my show", "my show"}, {"../../etc/x", "x"}, {"..", ""}, {"a\\b", "b"}};
    for (const auto& [text, expected] : names) EXPECT_EQ(SafeOutputName(text), expected) << text;
    const std::pair<const char*, const char*> folders[] = {{"images", "images"},
                                                           {"../../up", "up"},
                                                           {"/abs/olute", "abs/olute"},
                                                           {"C:\\x\\..\\y", "x/y"},
                                                           {"a/./b/", "a/b"}};
    for (const auto& [text, expected] : folders) EXPECT_EQ(SafeSubfolder(text), expected) << text;
}

// ReadBoolText accepts True and False in any case, and integers with surrounding spaces, where any
// nonzero value is true ("-3"). Empty text, "yes", "T" and "1.5" all throw. BoolText always writes
// a capitalised word.
TEST(ProjectValues, Booleans)
{
    const std::pair<const char*, bool> good[] = {{"True", true},  {"false", false}, {"TRUE", true}, {"0", false},
                                                 {"1", true},     {"-3", true},     {" 0 ", false}, {"fAlSe", false}};
    for (const auto& [text, expected] : good) EXPECT_EQ(ReadBoolText(text), expected) << text;
    for (const char* bad : {"", "yes", "T", "1.5"}) EXPECT_THROW(ReadBoolText(bad), EProjectFileError) << bad;
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

// ReadIntText allows a sign and leading spaces, but refuses hex and fractions. It also refuses
// "99999999999", which is too large for an int.
TEST(ProjectValues, Integers)
{
    const std::pair<const char*, int> good[] = {{"0", 0}, {"-1", -1}, {"20000", 20000}, {" 7", 7}, {"+4", 4}};
    for (const auto& [text, expected] : good) EXPECT_EQ(ReadIntText(text), expected) << text;
    for (const char* bad : {"", "abc", "1.5", "0x10", "99999999999"})
        EXPECT_THROW(ReadIntText(bad), EProjectFileError) << bad;
    // ReadColorText reads hex text and reverses the byte order: the bytes 00 33 66 come back as 66
    // 33 00.
    EXPECT_EQ(ReadColorText("0x003366"), 0x00663300u);
    EXPECT_THROW(ReadColorText("red"), EProjectFileError);
}

} // namespace
