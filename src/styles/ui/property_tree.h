// The style property grid: one row per style parameter under bold, expanded category rows, captions
// left and values right, each value edited in place by an editor that fits its kind.
#pragma once

#include "base/colors.h"
#include "styles/param_defs.h"
#include "styles/property_commit.h"
#include "styles/property_fields.h"

#include <QStringList>
#include <QTreeView>

#include <functional>
#include <optional>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class TErrorSink;
class TWarningSink;

class TPropertyTree : public QTreeView {
    Q_OBJECT

public:
    // Picks a colour starting at current; nothing when the user cancels.
    using TColorChooser = std::function<std::optional<TColor>(TColor current)>;
    // Edits a long text starting at current; nothing when the user cancels.
    using TTextEditor = std::function<std::optional<QString>(const QString& current)>;

    // Rejected numbers go to warnings ("Error..." boxes), unreadable colours to errors.
    TPropertyTree(TWarningSink& warnings, TErrorSink& errors, QWidget* parent = nullptr);

    // Rebuilds the rows from set; an empty tree for none. Fields are copies: edits reach a parameter set
    // only through fieldCommitted.
    void ShowParamSet(const TParamsDefine* set);

    // The choices of font parameters; the system's screen fonts unless set.
    void setInstalledFonts(const QStringList& fonts) { fonts_ = fonts; }
    void setColorChooser(TColorChooser chooser) { chooseColor_ = std::move(chooser); }
    void setTextEditor(TTextEditor editor) { editText_ = std::move(editor); }

    const std::vector<TCategory>& categories() const { return categories_; }
    bool filling() const { return filling_; }

    // Commits text for a field row as the in-place editors do: checks and stores it, shows the stored
    // value again, reports a rejected text and raises fieldCommitted. Returns the outcome.
    TCommitOutcome commitText(int category, int field, const QString& text);

    // The value column's index of a field row.
    QModelIndex valueIndex(int category, int field) const;

    // Used by the editors.
    TColorChooser colorChooser() const { return chooseColor_; }
    TTextEditor textEditor() const { return editText_; }
    const TField* fieldAt(const QModelIndex& index) const;

signals:
    // The grid's new-text event: a row was committed (its field holds the value to write back).
    void fieldCommitted(const TField& field);

private:
    void openEditorOn(const QModelIndex& current);
    void showValue(int category, int field);

    TWarningSink& warnings_;
    TErrorSink& errors_;
    QStandardItemModel* model_ = nullptr;
    std::vector<TCategory> categories_;
    QStringList fonts_;
    TColorChooser chooseColor_;
    TTextEditor editText_;
    bool filling_ = false;
};
