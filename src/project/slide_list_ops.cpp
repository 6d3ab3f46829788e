/*
 * Carries out the slide list's edits on a TProject, and wraps each project change in the
 * observer's matching begin and end calls so a view model sees every insert, removal, swap and
 * reorder as it happens. Remove, MoveUp and MoveDown take a selection one row at a time in list
 * order, track where each row ends up, and return the selection to show afterwards.
 */
#include "project/slide_list_ops.h"

#include "base/file_kind.h"
#include "project/defaults.h"

#include <algorithm>

namespace {

bool isAlbum(const TSlideListItem& item)
{
    return item.Kind == TSlideListItem::KindAlbum;
}

// The row's place among its siblings.
int positionOf(const TSlideListItem& item)
{
    return isAlbum(item) ? item.AlbumIndex : item.SlideIndex;
}

TSlideListItem atPosition(TSlideListItem item, int position)
{
    if (isAlbum(item))
        item.AlbumIndex = position;
    else
        item.SlideIndex = position;
    return item;
}

TSlideListItem albumRow(int album)
{
    return TSlideListItem{TSlideListItem::KindAlbum, album, -1};
}

// Where row stands once removed has gone.
TSlideListItem afterRemoval(TSlideListItem row, const TSlideListItem& removed)
{
    // Removing an album moves every later album, with its slides, up one album. Removing a slide
    // moves only the later slides of the same album. Example: removing slide 2 of album 1 turns
    // slide 4 of album 1 into slide 3.
    if (isAlbum(removed)) {
        if (row.AlbumIndex > removed.AlbumIndex)
            --row.AlbumIndex;
    } else if (!isAlbum(row) && row.AlbumIndex == removed.AlbumIndex && row.SlideIndex > removed.SlideIndex) {
        --row.SlideIndex;
    }
    return row;
}

} // namespace

std::vector<TSlideListItem> InListOrder(std::vector<TSlideListItem> items)
{
    std::sort(items.begin(), items.end(), [](const TSlideListItem& a, const TSlideListItem& b) {
        if (a.AlbumIndex != b.AlbumIndex)
            return a.AlbumIndex < b.AlbumIndex;
        return a.SlideIndex < b.SlideIndex;  // the album row (-1) comes before its slides
    });
    return items;
}

int TargetAlbum(const std::vector<TSlideListItem>& selection)
{
    if (selection.empty())
        return -1;
    // Sorting first means the earliest row in the list decides, not the order in which rows were
    // selected.
    return InListOrder(selection).front().AlbumIndex;
}

std::vector<int> SelectedSlidesOf(const std::vector<TSlideListItem>& selection, int album)
{
    std::vector<int> slides;
    for (const TSlideListItem& item : InListOrder(selection)) {
        if (!isAlbum(item) && item.AlbumIndex == album)
            slides.push_back(item.SlideIndex);
    }
    return slides;
}

void ReplaceSlideFile(TSlide& slide, const QString& file)
{
    slide.File = file;
    const TFileKind kind = ClassifyFile(file);
    // An SWF always loses its effect. Any other file that is not a picture keeps its effect,
    // except pan and zoom (0), which becomes 2. A picture keeps its effect.
    if (kind == fkSWF)
        slide.Effect = -1;
    else if (slide.Effect == 0 && kind != fkImage)
        slide.Effect = 2;
}

// fallback_ is declared before observer_, so it exists when observer_ binds to it. Its methods do
// nothing, so a missing observer needs no null checks.
TSlideListEditor::TSlideListEditor(TProject& project, TSlideListObserver* observer)
    : project_(project), observer_(observer ? *observer : fallback_)
{
}

TSlideListItem TSlideListEditor::AddFile(int album, const QString& file)
{
    // The row is one past the album's last slide. It is taken before the append so that
    // beginInsertRow names the place where the slide will appear.
    const TSlideListItem row{TSlideListItem::KindSlide, album, project_.album(album).SlideCount()};
    observer_.beginInsertRow(row);
    project_.appendSlide(album, NewSlide(file, project_.movie.Width, project_.movie.Height));
    observer_.endInsertRow();
    return row;
}

TSlideListItem TSlideListEditor::AddAlbum()
{
    const TSlideListItem row = albumRow(project_.albumCount());
    observer_.beginInsertRow(row);
    project_.appendAlbum(NewAlbum());
    observer_.endInsertRow();
    return row;
}

int TSlideListEditor::siblingCount(const TSlideListItem& item) const
{
    return isAlbum(item) ? project_.albumCount() : project_.album(item.AlbumIndex).SlideCount();
}

void TSlideListEditor::remove(const TSlideListItem& item)
{
    observer_.beginRemoveRow(item);
    if (isAlbum(item))
        project_.removeAlbum(item.AlbumIndex);
    else
        project_.removeSlide(item.AlbumIndex, item.SlideIndex);
    observer_.endRemoveRow();
}

TRemoveResult TSlideListEditor::Remove(const std::vector<TSlideListItem>& selection, TQuestionSink& question,
                                       const std::function<void(const QString&)>& error)
{
    std::vector<TSlideListItem> pending = InListOrder(selection);
    TRemoveResult result;
    if (pending.empty())
        return result;

    TSlideListItem selectAfterwards;
    for (size_t i = 0; i < pending.size(); ++i) {
        const TSlideListItem item = pending[i];
        if (isAlbum(item)) {
            // Refusing to delete the only album, or any answer other than Yes, returns the rows
            // not yet removed as the selection. These rows are already at their shifted positions,
            // and Completed stays false.
            const bool stop = project_.albumCount() == 1
                ? (error(QString::fromLatin1(kOnlyAlbumMessage)), true)
                : question.Ask(QString::fromLatin1(kDeleteAlbumQuestion)) != TAnswer::Yes;
            if (stop) {
                result.Selection.assign(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
                return result;
            }
        }
        // The row to select is chosen before the last row goes and is shifted afterwards. Example:
        // removing slide 0 of three picks slide 1, which afterRemoval then makes slide 0. A lone
        // slide falls back to its album row.
        if (i + 1 == pending.size()) {
            const int position = positionOf(item);
            if (position > 0)
                selectAfterwards = atPosition(item, position - 1);
            else if (position + 1 < siblingCount(item))
                selectAfterwards = atPosition(item, position + 1);
            else
                selectAfterwards = albumRow(item.AlbumIndex);
        }
        remove(item);
        for (size_t j = i + 1; j < pending.size(); ++j)
            pending[j] = afterRemoval(pending[j], item);
        if (i + 1 == pending.size())
            selectAfterwards = afterRemoval(selectAfterwards, item);
    }
    result.Selection = {selectAfterwards};
    result.Completed = true;
    return result;
}

void TSlideListEditor::swapWithNext(const TSlideListItem& item)
{
    observer_.beginSwapWithNext(item);
    if (isAlbum(item))
        project_.moveAlbumDown(item.AlbumIndex);
    else
        project_.moveSlideDown(item.AlbumIndex, item.SlideIndex);
    observer_.endSwapWithNext();
}

std::vector<TSlideListItem> TSlideListEditor::MoveUp(const std::vector<TSlideListItem>& selection)
{
    std::vector<TSlideListItem> rows = InListOrder(selection);
    for (TSlideListItem& row : rows) {
        // Each row swaps with its previous sibling. A row already at position 0 ends the walk:
        // with rows 0 and 2 selected nothing moves, while rows 1 and 2 become 0 and 1.
        const int position = positionOf(row);
        if (position == 0)
            break;
        swapWithNext(atPosition(row, position - 1));
        row = atPosition(row, position - 1);
    }
    return rows;
}

std::vector<TSlideListItem> TSlideListEditor::MoveDown(const std::vector<TSlideListItem>& selection)
{
    std::vector<TSlideListItem> rows = InListOrder(selection);
    // Walking from the last row keeps a block of rows together: the lowest row moves first and
    // makes room for the one above it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int position = positionOf(*row);
        if (position + 1 >= siblingCount(*row))
            break;
        swapWithNext(*row);
        *row = atPosition(*row, position + 1);
    }
    return rows;
}

TSortOutcome TSlideListEditor::Sort(TSortKey key, TSortDirection direction, const TSortSources& sources)
{
    // endReorder gets OldIndexAt even when the sort stopped on an error, because the swaps made
    // before the error stay.
    observer_.beginReorder();
    TSortOutcome outcome = SortAllAlbums(project_, key, direction, sources);
    observer_.endReorder(outcome.OldIndexAt);
    return outcome;
}

std::vector<TSlideListItem> TSlideListEditor::SelectionAfterSort(const std::vector<TSlideListItem>& selection,
                                                                 const TSortOutcome& outcome)
{
    std::vector<TSlideListItem> rows;
    for (const TSlideListItem& item : selection) {
        // Album rows, and slides of albums that the outcome does not cover, are kept as they are.
        if (isAlbum(item) || item.AlbumIndex >= static_cast<int>(outcome.OldIndexAt.size())) {
            rows.push_back(item);
            continue;
        }
        const std::vector<int>& order = outcome.OldIndexAt[static_cast<size_t>(item.AlbumIndex)];
        // The new position is where the old index now sits in the album's order. For example,
        // order {2,0,1} sends old slide 0 to position 1. A slide that is not found is dropped from
        // the selection.
        const auto found = std::find(order.begin(), order.end(), item.SlideIndex);
        if (found != order.end())
            rows.push_back(atPosition(item, static_cast<int>(found - order.begin())));
    }
    return InListOrder(rows);
}
