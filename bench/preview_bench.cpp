// How soon the desktop program shows its style preview, and how soon the preview follows a parameter
// edit. One run of the main window over a program folder, with a work folder of its own:
//   start    the window made and shown, to the preview movie's first frame on screen;
//   edit     a style parameter changed, to the rebuilt movie's first frame (median of the edits).
// Needs a screen (or QT_QPA_PLATFORM=offscreen with LUMIVALE_WEBENGINE_OFFSCREEN=1); bench/preview_bench.sh
// runs it under Xvfb, several times.
//
//     bench_preview PROGRAM_FOLDER [EDITS]
#include "app/main_window.h"
#include "publish/ui/movie_player.h"
#include "styles/ui/property_tree.h"
#include "styles/ui/style_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs the event loop until the player shows a movie; the milliseconds since `clock` started, or -1
// after 60 s.
qint64 untilShown(TMoviePlayer& player, const QElapsedTimer& clock)
{
    QEventLoop loop;
    qint64 shown = -1;
    const auto connection = QObject::connect(&player, &TMoviePlayer::movieShown, [&] {
        shown = clock.elapsed();
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return shown;
}

// The first integer parameter of the chosen style, as (category, field).
bool firstInteger(const TPropertyTree& tree, int& category, int& field)
{
    for (size_t c = 0; c < tree.categories().size(); ++c)
        for (size_t f = 0; f < tree.categories()[c].Fields.size(); ++f)
            if (tree.categories()[c].Fields[f].Kind == pfInteger) {
                category = static_cast<int>(c);
                field = static_cast<int>(f);
                return true;
            }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_preview PROGRAM_FOLDER [EDITS]\n");
        return 2;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const int edits = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir work;
    QSettings settings(work.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    TMainWindowServices services;
    services.ProgramFolder = QString::fromLocal8Bit(argv[1]);
    if (!services.ProgramFolder.endsWith(QLatin1Char('/')))
        services.ProgramFolder += QLatin1Char('/');
    services.WorkFolder = work.path() + QLatin1Char('/');
    services.Settings = &settings;
    services.OpenUrl = [](const QUrl&) { return true; };

    TFormMain window(services);
    auto* player = window.findChild<TMoviePlayer*>(QStringLiteral("MoviePlayer"));
    auto* styles = window.findChild<TStyleBox*>(QStringLiteral("GrpStyle"));
    if (!player || !styles || !player->canPlay()) {
        std::fprintf(stderr, "the style preview cannot play here: %s\n",
                     player ? qPrintable(player->fallbackText()) : "no player");
        return 1;
    }
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    const qint64 start = untilShown(*player, clock);
    std::printf("start to first preview frame: %lld ms\n", static_cast<long long>(start));

    int category = 0, field = 0;
    if (!firstInteger(*styles->propertyTree(), category, field)) {
        std::fprintf(stderr, "the style has no integer parameter to edit\n");
        return 1;
    }
    std::vector<qint64> times;
    for (int i = 0; i < edits; ++i) {
        const auto* value = std::get_if<int>(&styles->propertyTree()->categories()[category].Fields[field].Value);
        const int next = value ? *value + (i % 2 ? -1 : 1) : 1;
        QElapsedTimer edit;
        edit.start();
        styles->propertyTree()->commitText(category, field, QString::number(next));
        times.push_back(untilShown(*player, edit));
    }
    std::sort(times.begin(), times.end());
    std::printf("parameter edit to refreshed preview: %lld ms (median of %d; fastest %lld, slowest %lld)\n",
                static_cast<long long>(times[times.size() / 2]), edits, static_cast<long long>(times.front()),
                static_cast<long long>(times.back()));
    return start < 0 || times.front() < 0 ? 1 : 0;
}
