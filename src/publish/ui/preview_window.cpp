#include "publish/ui/preview_window.h"

#include "i18n/interface_text.h"
#include "i18n/language.h"
#include "publish/ui/movie_player.h"

#include <QVBoxLayout>

TFormPreview::TFormPreview(const QString& programFolder, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormPreview"));
    ShockwaveFlashExPlayer = new TMoviePlayer(programFolder, this);
    ShockwaveFlashExPlayer->setObjectName(QStringLiteral("ShockwaveFlashExPlayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ShockwaveFlashExPlayer);
    applyLanguage(TLanguage());
}

void TFormPreview::applyLanguage(const TLanguage& language)
{
    setWindowTitle(interfaceText(language, TInterfaceWindow::iwPreview, QStringLiteral("Preview Flash Effect")));
}

void TFormPreview::showMovie(const QString& path, int width, int height, const QString& background)
{
    resize(width, height);
    if (isMinimized()) {
        showNormal();
    } else if (!isVisible()) {
        if (const QWidget* owner = parentWidget())
            move(owner->window()->frameGeometry().center() - QPoint(width / 2, height / 2));
        show();
    }
    raise();
    activateWindow();
    ShockwaveFlashExPlayer->setBackgroundColor(background);
    ShockwaveFlashExPlayer->setMovie(QStringLiteral(" "));
    ShockwaveFlashExPlayer->setMovie(path);
}
