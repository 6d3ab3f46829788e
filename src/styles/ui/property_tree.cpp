/*
 * Puts the property fields into a two-column QTreeView backed by a QStandardItemModel.
 * ShowParamSet rebuilds the model with one bold row per category and caption/value child rows,
 * each tagged with its category and field numbers. The tree keeps its own copies of the fields in
 * categories_; the model holds only ValueColumnText and a colour swatch. TPropertyDelegate maps a
 * tagged index back to its field with fieldAt. Every edit path ends in commitText, which stores
 * the text, reports warnings or errors, refreshes the cell and emits fieldCommitted. filling_
 * stops the index changes made during a rebuild from opening editors.
 */
#include "styles/ui/property_tree.h"

#include "base/sinks.h"
#include "widgets/widget_kit.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Both caption and value items of a field row carry these two roles. Category rows and their empty
// value cell carry neither, which is how fieldAt tells them apart.
constexpr int kCategoryRole = Qt::UserRole + 1;
constexpr int kFieldRole = Qt::UserRole + 2;

QIcon swatch(TColor color)
{
    // 12 by 12 to match setIconSize in the constructor. The rectangle from 0 to 11 draws a
    // one-pixel black border inside the fill.
    QPixmap pixmap(12, 12);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

// The "..." of a button inside an edit field.
QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x : {3, 7, 11})
        painter.drawRect(x, 11, 2, 2);
    return QIcon(pixmap);
}

std::optional<TColor> askColor(TColor current)
{
    // getColor returns an invalid QColor when the dialog is cancelled, which becomes nothing here.
    const QColor chosen = QColorDialog::getColor(toQColor(current), nullptr);
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

std::optional<QString> askText(const QString& current)
{
    // The dialog lives on the stack and owns memo and buttons. memo's text is read before return,
    // while the dialog still exists.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Text"));
    auto* memo = new QPlainTextEdit(&dialog);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(current);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return memo->toPlainText();
}

// The in-place editors: an edit field (with a button for texts and colours) or a drop-down list.
class TPropertyDelegate : public QStyledItemDelegate {
public:
    explicit TPropertyDelegate(TPropertyTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Category rows have no field, so returning nullptr opens no editor for them.
        const TField* field = tree_->fieldAt(index);
        if (!field)
            return nullptr;
        // Numbers are captured, not the index, so the button handler can still find the field
        // after this editor has closed.
        const int category = index.data(kCategoryRole).toInt();
        const int row = index.data(kFieldRole).toInt();
        if (field->Kind == pfList) {
            auto* combo = new QComboBox(parent);
            combo->addItems(field->Labels.isEmpty() ? field->Choices : field->Labels);
            // activated fires on every user pick, even of the current entry, so one pick commits
            // and ends the edit.
            connect(combo, &QComboBox::activated, this, [this, combo] {
                // createEditor is const but signals are not, hence the const_cast.
                emit const_cast<TPropertyDelegate*>(this)->commitData(combo);
                emit const_cast<TPropertyDelegate*>(this)->closeEditor(combo);
            });
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (field->Kind == pfText || field->Kind == pfColor) {
            QAction* button = edit->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
            const bool colour = field->Kind == pfColor;
            connect(button, &QAction::triggered, this, [this, edit, category, row, colour] {
                // The dialog works on the tree, not on this editor, which closes first.
                const QString typed = edit->text();
                // closeEditor is sent without commitData, so the text typed in the line is not
                // committed by itself; it only seeds the dialog.
                emit const_cast<TPropertyDelegate*>(this)->closeEditor(edit);
                askAndCommit(category, row, typed, colour);
            });
        }
        edit->installEventFilter(const_cast<TPropertyDelegate*>(this));
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const TField* field = tree_->fieldAt(index);
        if (!field)
            return;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A field without an int value (TNoValue) shows no selection.
            const int* chosen = std::get_if<int>(&field->Value);
            combo->setCurrentIndex(chosen ? *chosen : -1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // The editor starts with exactly the value column's text, so closing it untouched
            // commits Unchanged and raises no event.
            edit->setText(ValueColumnText(*field));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString text;
        const TField* field = tree_->fieldAt(index);
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            // The choice itself, not its label ("Arial", not "Arial -> Liberation Sans").
            text = field && combo->currentIndex() >= 0 && combo->currentIndex() < field->Choices.size()
                       ? field->Choices.at(combo->currentIndex())
                       : combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        // The commit goes through commitText, not the model, so the cell then shows the stored
        // value, not the typed text.
        tree_->commitText(index.data(kCategoryRole).toInt(), index.data(kFieldRole).toInt(), text);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Up and Down move the caret as Left and Right do, instead of leaving the row.
        if (event->type() == QEvent::KeyPress) {
            auto* edit = qobject_cast<QLineEdit*>(object);
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (edit && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                if (key == Qt::Key_Up)
                    edit->cursorBackward(false);
                else
                    edit->cursorForward(false);
                // Returning true swallows the key, so the view never sees Up or Down and keeps the
                // current row.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // For a colour, the dialog starts from the typed text when it reads as three numbers, each
    // kept to its low 8 bits, so "300, 0, 0" starts at 44, 0, 0. Otherwise it starts from the
    // stored colour, or black when there is none.
    void askAndCommit(int category, int row, const QString& typed, bool colour) const
    {
        if (colour) {
            TColor current = 0;
            try {
                current = ColorFromDecimalText(typed);
            } catch (const EColorTextError&) {
                if (const TField* field = tree_->fieldAt(tree_->valueIndex(category, row)))
                    if (const auto* stored = std::get_if<TColor>(&field->Value))
                        current = *stored;
            }
            if (const std::optional<TColor> chosen = tree_->colorChooser()(current)) {
                const TColor c = *chosen;
                // The chosen colour is turned back into decimal text so it passes through
                // CommitFieldText exactly like typed text.
                tree_->commitText(category, row,
                                  QString::asprintf("%d, %d, %d", static_cast<int>(c & 0xFF),
                                                    static_cast<int>((c >> 8) & 0xFF),
                                                    static_cast<int>((c >> 16) & 0xFF)));
            }
            return;
        }
        // Cancelling the text editor commits nothing and leaves the field as it was.
        if (const std::optional<QString> text = tree_->textEditor()(typed))
            tree_->commitText(category, row, *text);
    }

    TPropertyTree* tree_;
};

} // namespace

// The chooser and editor default to the dialog helpers above; setColorChooser and setTextEditor
// replace them.
TPropertyTree::TPropertyTree(TWarningSink& warnings, TErrorSink& errors, QWidget* parent)
    : QTreeView(parent), warnings_(warnings), errors_(errors), model_(new QStandardItemModel(this)),
      chooseColor_(askColor), editText_(askText)
{
    setObjectName(QStringLiteral("VPTStyle"));
    model_->setColumnCount(2);
    setModel(model_);
    // Only the value column gets the custom delegate; caption items are not editable.
    setItemDelegateForColumn(1, new TPropertyDelegate(this));
    header()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(12, 12));
    // Making a field row current opens its value editor at once, without waiting for an edit
    // trigger.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { openEditorOn(current); });
}

void TPropertyTree::ShowParamSet(const TParamsDefine* set)
{
    // filling_ stays true for the whole rebuild and returns to its old value on exit. This keeps
    // the current-index reset and the row removal from opening editors, and lets
    // TStyleBox::storeFieldValue drop any commit raised meanwhile.
    const QScopedValueRollback<bool> guard(filling_, true);
    if (QWidget* editor = indexWidget(currentIndex()))
        editor->hide();
    selectionModel()->clearSelection();
    setCurrentIndex(QModelIndex());
    model_->removeRows(0, model_->rowCount());
    // The system font list is read once and cached. setInstalledFonts replaces it, and an empty
    // list makes the next rebuild read it again.
    if (fonts_.isEmpty())
        fonts_ = QFontDatabase::families();
    // QFontInfo reports the family actually matched for the requested one, which is what the arrow
    // label shows.
    const TFontSubstitute face = [](const QString& family) { return QFontInfo(QFont(family)).family(); };
    // categories_ is replaced wholesale, so any TField pointer obtained from fieldAt before this
    // call no longer points into the tree.
    categories_ = set ? BuildPropertyTree(*set, fonts_, face) : std::vector<TCategory>{};
    for (int c = 0; c < static_cast<int>(categories_.size()); ++c) {
        const TCategory& category = categories_[static_cast<size_t>(c)];
        auto* group = new QStandardItem(category.Name);
        QFont bold = font();
        bold.setBold(true);
        group->setFont(bold);
        group->setEditable(false);
        auto* groupValue = new QStandardItem;
        groupValue->setEditable(false);
        for (int f = 0; f < static_cast<int>(category.Fields.size()); ++f) {
            auto* caption = new QStandardItem(category.Fields[static_cast<size_t>(f)].Caption);
            caption->setEditable(false);
            auto* value = new QStandardItem;
            value->setData(c, kCategoryRole);
            value->setData(f, kFieldRole);
            caption->setData(c, kCategoryRole);
            caption->setData(f, kFieldRole);
            group->appendRow({caption, value});
        }
        model_->appendRow({group, groupValue});
        // Values are filled only after the category row is appended, because showValue finds the
        // row through model_->item(c, 0).
        for (int f = 0; f < static_cast<int>(category.Fields.size()); ++f)
            showValue(c, f);
    }
    expandAll();
    resizeColumnToContents(0);
}

QModelIndex TPropertyTree::valueIndex(int category, int field) const
{
    // An unknown category gives an invalid index. An unknown field under a known category also
    // gives an invalid index from model_->index.
    const QModelIndex group = model_->index(category, 0);
    return group.isValid() ? model_->index(field, 1, group) : QModelIndex();
}

const TField* TPropertyTree::fieldAt(const QModelIndex& index) const
{
    const QVariant category = index.data(kCategoryRole);
    const QVariant field = index.data(kFieldRole);
    if (!category.isValid() || !field.isValid())
        return nullptr;
    // A negative number cast to size_t becomes huge, so the range check below rejects it too.
    const auto c = static_cast<size_t>(category.toInt());
    const auto f = static_cast<size_t>(field.toInt());
    if (c >= categories_.size() || f >= categories_[c].Fields.size())
        return nullptr;
    return &categories_[c].Fields[f];
}

TCommitOutcome TPropertyTree::commitText(int category, int field, const QString& text)
{
    if (category < 0 || category >= static_cast<int>(categories_.size()))
        return TCommitOutcome::Unchanged;
    std::vector<TField>& fields = categories_[static_cast<size_t>(category)].Fields;
    if (field < 0 || field >= static_cast<int>(fields.size()))
        return TCommitOutcome::Unchanged;
    TField& row = fields[static_cast<size_t>(field)];
    const TCommitResult result = CommitFieldText(row, text);
    // A Rejected outcome goes to the warning sink with its own caption. A Failed outcome goes to
    // the error sink with an "Error: " prefix.
    if (result.Outcome == TCommitOutcome::Rejected)
        warnings_.Warning(result.Caption, result.Message);
    else if (result.Outcome == TCommitOutcome::Failed)
        errors_.Error(QStringLiteral("Error: ") + result.Message);
    // The cell is always refreshed, so a rejected or failed text is replaced by the stored value.
    showValue(category, field);
    // Stored, Ignored and Rejected emit the signal, Rejected and Ignored with the field unchanged.
    // Unchanged and Failed do not.
    if (result.RaisesNewText())
        emit fieldCommitted(row);
    return result.Outcome;
}

void TPropertyTree::showValue(int category, int field)
{
    QStandardItem* group = model_->item(category, 0);
    if (!group)
        return;
    QStandardItem* value = group->child(field, 1);
    const TField& row = categories_[static_cast<size_t>(category)].Fields[static_cast<size_t>(field)];
    value->setText(ValueColumnText(row));
    const auto* colour = std::get_if<TColor>(&row.Value);
    // Only a colour field with a readable value gets a swatch; otherwise any earlier icon is
    // cleared.
    value->setIcon(row.Kind == pfColor && colour ? swatch(*colour) : QIcon());
}

void TPropertyTree::openEditorOn(const QModelIndex& current)
{
    // Editors open only on field rows, whose parent is valid. Category rows and rebuilds are
    // skipped.
    if (filling_ || !current.isValid() || !current.parent().isValid())
        return;
    const QModelIndex value = current.siblingAtColumn(1);
    // A click on a caption makes the value cell current. That fires currentChanged again, and the
    // second call reaches edit().
    if (current.column() != 1)
        setCurrentIndex(value);
    else
        edit(value);
}
