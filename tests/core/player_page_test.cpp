// The web page that plays a preview movie in Ruffle: its colours and the addresses it is given.
#include "publish/player_page.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerPage, BackgroundMustBeSixHexadecimalDigits)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"FFFFFF", true}, {"00aa3C", true}, {"#FFFFFF", false}, {"FFFFF", false},
                 {"FFFFFFF", false}, {"GGGGGG", false}, {"", false}, {"0x0000FF", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPlayerBackground(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(PlayerPage, PlaysTheMovieUnscaledOnItsBackground)
{
    const QString page = PlayerPageHtml("http://127.0.0.1:9/t/ruffle/ruffle.js", "http://127.0.0.1:9/t/movie/1.swf",
                                        "336699");
    EXPECT_TRUE(page.contains("<script src=\"http://127.0.0.1:9/t/ruffle/ruffle.js\"></script>"));
    EXPECT_TRUE(page.contains("var movie = \"http://127.0.0.1:9/t/movie/1.swf\";"));
    EXPECT_TRUE(page.contains("scale: \"noScale\""));
    EXPECT_TRUE(page.contains("backgroundColor: \"#336699\""));
    EXPECT_TRUE(page.contains("background: #336699;"));
}

TEST(PlayerPage, WithoutAMovieOnlyTheBackgroundShowsAndABadColourIsWhite)
{
    const QString page = PlayerPageHtml("ruffle.js", QString(), "red");
    EXPECT_TRUE(page.contains("var movie = \"\";"));
    EXPECT_TRUE(page.contains("background: #FFFFFF;"));
}

TEST(PlayerPage, AddressesCannotBreakOutOfTheirPlace)
{
    const QString page = PlayerPageHtml("a\"><script>x()</script>", "m\";</script><script>y()</script>", "FFFFFF");
    EXPECT_FALSE(page.contains("<script>x()")) << page.toStdString();
    EXPECT_FALSE(page.contains("</script><script>y()")) << page.toStdString();
    EXPECT_TRUE(page.contains("var movie = \"m\\\";<\\/script><script>y()<\\/script>\";")) << page.toStdString();
}

} // namespace
