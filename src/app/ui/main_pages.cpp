/*
 * Fills the three task pages with labelled placeholder widgets owned by window. Only the Publish
 * page is wired: its button emits publishRequested. Reloading, language, preview and result calls
 * do nothing, and progress() always returns null.
 */
#include "app/ui/main_pages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label goes at the top and a stretch below it keeps it there when the page grows.
QWidget* placeholderPage(const QString& text, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text, page));
    layout->addStretch(1);
    return page;
}

} // namespace

TMainPages::TMainPages(TProject& project, TCatalogue& styles, TCatalogue& preloaders, const QString& programFolder,
                       const QString& workFolder, QWidget* window)
    : project_(project), styles_(styles), preloaders_(preloaders), programFolder_(programFolder),
      workFolder_(workFolder), window_(window)
{
    optionsPage_ = placeholderPage(QStringLiteral("Size and Options"), window);
    slidesPage_ = placeholderPage(QStringLiteral("Image, SWF and Video"), window);
    publishPage_ = placeholderPage(QStringLiteral("Publish"), window);
    // Added after the stretch, so the button sits at the bottom of the Publish page.
    auto* publish = new QPushButton(QStringLiteral("Publish"), publishPage_);
    publishPage_->layout()->addWidget(publish);
    connect(publish, &QPushButton::clicked, this, &TMainPages::publishRequested);
}

TMainPages::~TMainPages() = default;

void TMainPages::reloadFromProject() {}

void TMainPages::applyLanguage(const TLanguage&) {}

void TMainPages::refreshStylePreview() {}

TPublishProgress* TMainPages::progress() const
{
    return nullptr;
}

void TMainPages::showResult(const TResultItems*) {}
