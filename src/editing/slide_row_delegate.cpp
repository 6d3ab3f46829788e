/*
 * Draws a slide list row as the base delegate does, then adds the row's ExtraTextRole text in
 * italics in the space right of the row text. sizeHint widens the row by the same gap and italic
 * width, so a view that sizes to content leaves room for the extra text.
 */
#include "editing/slide_row_delegate.h"

#include "editing/slide_list_model.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kGap = 8;  // pixels between the row text and its extra text

QFont italicFont(const QFont& font)
{
    QFont italic = font;
    italic.setItalic(true);
    return italic;
}

} // namespace

void TSlideRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row is painted normally first; the extra text is drawn over the blank space right of the
    // item text, so rows without extra text look exactly like plain rows.
    QStyledItemDelegate::paint(painter, option, index);
    const QString extra = index.data(TSlideListModel::ExtraTextRole).toString();
    if (extra.isEmpty())
        return;

    // The option passed in lacks this index's text, font and icon, and initStyleOption fills them
    // in. Without it, the text width and the text rectangle would not match what the base delegate
    // drew.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int textWidth = opt.fontMetrics.horizontalAdvance(opt.text);
    // The extra text starts kGap pixels after the end of the drawn text. For example, a
    // 40-pixel-wide text in a rectangle from x 20 to 219 puts the extra text from x 68 to 219.
    QRect extraRect = textRect.adjusted(textWidth + kGap, 0, 0, 0);
    // A row too narrow to leave any space after the text and the gap gets no extra text at all.
    if (extraRect.width() <= 0)
        return;

    painter->save();
    painter->setFont(italicFont(opt.font));
    const bool selected = opt.state & QStyle::State_Selected;
    // The placeholder colour keeps the extra text subdued, but on a selected row it must follow
    // the highlighted text colour to stay readable.
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    const QString shown = QFontMetrics(painter->font()).elidedText(extra, Qt::ElideMiddle, extraRect.width());
    painter->drawText(extraRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}

QSize TSlideRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString extra = index.data(TSlideListModel::ExtraTextRole).toString();
    if (!extra.isEmpty())
        size.rwidth() += kGap + QFontMetrics(italicFont(option.font)).horizontalAdvance(extra);
    return size;
}
