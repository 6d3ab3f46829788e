#include "publish/ui/preview_window.h"

#include "i18n/interface_text.h"
#include "i18n/language.h"
#include "publish/ui/movie_player.h"

#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBesideGap = 8;

bool ownsInput(const QWidget* owner)
{
    return owner && owner->isWindow() && owner->isModal();
}

} // namespace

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

void TFormPreview::setOwner(QWidget* owner)
{
    if (!owner || owner->window() == parentWidget())
        return;
    // A new parent hides the window; it is shown again, placed for its new owner, by the next preview.
    setParent(owner->window(), windowFlags());
}

QPoint TFormPreview::besidePosition(const QRect& owner, const QSize& size, const QRect& screen)
{
    const int y = std::clamp(owner.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    const int x = std::clamp(owner.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int right = screen.right() - owner.right() - kBesideGap;
    const int left = owner.left() - screen.left() - kBesideGap;
    const int below = screen.bottom() - owner.bottom() - kBesideGap;
    const int above = owner.top() - screen.top() - kBesideGap;
    if (right >= size.width())
        return {owner.right() + 1 + kBesideGap, y};
    if (left >= size.width())
        return {owner.left() - kBesideGap - size.width(), y};
    if (below >= size.height())
        return {x, owner.bottom() + 1 + kBesideGap};
    if (above >= size.height())
        return {x, owner.top() - kBesideGap - size.height()};
    // No side has room: over the owner's lower left corner, at the screen's left edge. The editors keep
    // their fields at the right and their buttons at the top; the lower left is picture.
    const int bottom = std::clamp(owner.bottom() + 1 - size.height(), screen.top(),
                                  std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {screen.left(), bottom};
}

void TFormPreview::place(const QSize& client)
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect ownerFrame = owner->window()->frameGeometry();
    // The frame is not known before the window was first shown; the client size stands in for it.
    const QSize frame = client + (frameGeometry().size() - geometry().size());
    if (ownsInput(owner->window())) {
        const QScreen* screen = owner->window()->screen();
        const QRect available = screen ? screen->availableGeometry() : ownerFrame;
        move(besidePosition(ownerFrame, frame, available));
    } else {
        move(ownerFrame.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

void TFormPreview::showMovie(const QString& path, int width, int height, const QString& background)
{
    resize(width, height);
    if (isMinimized()) {
        showNormal();
    } else if (!isVisible()) {
        place(QSize(width, height));
        show();
    }
    raise();
    activateWindow();
    ShockwaveFlashExPlayer->setBackgroundColor(background);
    ShockwaveFlashExPlayer->setMovie(QStringLiteral(" "));
    ShockwaveFlashExPlayer->setMovie(path);
}
