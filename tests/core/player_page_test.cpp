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

TEST(PlayerPage, PlaysTheMovieUnscaledAndCentredOnItsBackground)
{
    const QString page = PlayerPageHtml("http://127.0.0.1:9/t/ruffle/ruffle.js", "http://127.0.0.1:9/t/movie/1.swf",
                                        "336699");
    EXPECT_TRUE(page.contains("<script src=\"http://127.0.0.1:9/t/ruffle/ruffle.js\"></script>"));
    EXPECT_TRUE(page.contains("lvShow(\"http://127.0.0.1:9/t/movie/1.swf\", \"336699\", 0, 0);"));
    EXPECT_TRUE(page.contains("scale: \"noScale\""));
    EXPECT_TRUE(page.contains("backgroundColor: \"#336699\""));
    EXPECT_TRUE(page.contains("background: #336699;"));
    // Centred by automatic margins, so that a movie larger than the view scrolls from its corner.
    EXPECT_TRUE(page.contains("#stage { margin: auto; flex: none; }"));
    EXPECT_TRUE(page.contains("overflow: auto;"));
    EXPECT_TRUE(PlayerPageHtml("r.js", "m.swf", "336699", QSize(640, 480)).contains("lvShow(\"m.swf\", \"336699\", 640, 480);"));
}

TEST(PlayerPage, WithoutAMovieOnlyTheBackgroundShowsAndABadColourIsWhite)
{
    const QString page = PlayerPageHtml("ruffle.js", QString(), "red");
    EXPECT_TRUE(page.contains("lvShow(\"\", \"FFFFFF\", 0, 0);"));
    EXPECT_TRUE(page.contains("background: #FFFFFF;"));
}

TEST(PlayerPage, AddressesCannotBreakOutOfTheirPlace)
{
    const QString page = PlayerPageHtml("a\"><script>x()</script>", "m\";</script><script>y()</script>", "FFFFFF");
    EXPECT_FALSE(page.contains("<script>x()")) << page.toStdString();
    EXPECT_FALSE(page.contains("</script><script>y()")) << page.toStdString();
    EXPECT_TRUE(page.contains("lvShow(\"m\\\";<\\/script><script>y()<\\/script>\", \"FFFFFF\", 0, 0);"))
        << page.toStdString();
    // The same for a movie shown later in a loaded page.
    const QString script = PlayerShowScript("m\";</script>", "zz", QSize(640, 480));
    EXPECT_EQ(script, "lvShow(\"m\\\";<\\/script>\", \"FFFFFF\", 640, 480);");
}

} // namespace
