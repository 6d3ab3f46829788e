// Typing into the slide panel with a whole album selected: every keystroke is stored into each selected
// slide and the slide list and thumbnail strip follow. Measured per keystroke, for albums of 100 and 500
// slides of real (small) JPEG files, on the offscreen platform.
//
//     build/bench/bench_slide_edit
#include "editing/item_panels.h"
#include "editing/slide_list_panel.h"
#include "project/project.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_slide_edit";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Pictures with something in them, one file per slide, as a photographer's album has.
QStringList makePictures(const QString& folder, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor::fromHsv((i * 37) % 360, 160, 200));
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
        painter.end();
        files << QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        image.save(files.last(), "JPG", 80);
    }
    return files;
}

void BM_DescriptionKeystroke(benchmark::State& state)
{
    app();
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QStringList files = makePictures(dir.path(), count);
    TProject project(dir.path() + QLatin1Char('/'));
    for (const QString& file : files) {
        TSlide slide;
        slide.File = file;
        project.appendSlide(0, slide);
    }

    TSlideListPanel list(project, dir.path() + QLatin1Char('/'));
    TItemPanels panels(project);
    // Wired as the main window wires them.
    QObject::connect(&list, &TSlideListPanel::selectionChanged, [&] { panels.showItems(list.selectedItems()); });
    QObject::connect(&panels, &TItemPanels::itemEdited, [&](int album, int slide) {
        if (slide >= 0)
            list.refreshSlide(album, slide);
        else
            list.refreshAlbum(album);
    });
    list.reloadFromProject();
    std::vector<TSlideListItem> all;
    for (int s = 0; s < count; ++s)
        all.push_back({TSlideListItem::KindSlide, 0, s});
    list.selectItems(all);
    panels.showItems(list.selectedItems());
    auto* field = panels.findChild<QLineEdit*>(QStringLiteral("EditShortDescription"));
    if (!field) {
        state.SkipWithError("the slide panel has no EditShortDescription");
        return;
    }

    QString text;
    for (auto _ : state) {
        text += QLatin1Char('a' + static_cast<char>(text.size() % 26));
        field->setText(text);
        QCoreApplication::processEvents();
    }
    if (project.album(0).Slides.back().ShortDescription != text)
        state.SkipWithError("the keystrokes were not stored into every selected slide");
}
BENCHMARK(BM_DescriptionKeystroke)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
