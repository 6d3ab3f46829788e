// The editing operations of the two-level slide list (albums, their slides) on a TProject: adding files
// and albums, removing with its confirmations, moving blocks of rows and sorting. Rows are addressed by
// TSlideListItem positions; a selection is a list of rows of one level.
#pragma once

#include "base/sinks.h"
#include "project/project.h"
#include "project/slide_records.h"
#include "project/slide_sort.h"

#include <QString>

#include <functional>
#include <vector>

// The message boxes of Remove; their texts are fixed, not taken from the language file.
inline constexpr char kOnlyAlbumMessage[] = "There must be at least one album.";
inline constexpr char kDeleteAlbumQuestion[] = "Do you want to delete this album?";

// Told before and after every structural change, so a view model can keep its rows in step.
class TSlideListObserver {
public:
    virtual ~TSlideListObserver() = default;
    // A row is about to appear at item / has appeared.
    virtual void beginInsertRow(const TSlideListItem& item) { (void)item; }
    virtual void endInsertRow() {}
    // The row at item (with its children) is about to go / has gone.
    virtual void beginRemoveRow(const TSlideListItem& item) { (void)item; }
    virtual void endRemoveRow() {}
    // The row at item is about to swap places with its next sibling / has swapped.
    virtual void beginSwapWithNext(const TSlideListItem& item) { (void)item; }
    virtual void endSwapWithNext() {}
    // Slides are about to change places within their albums / have changed: oldIndexAt[album][position]
    // is where the slide now at position stood before.
    virtual void beginReorder() {}
    virtual void endReorder(const std::vector<std::vector<int>>& oldIndexAt) { (void)oldIndexAt; }
};

// What Remove leaves behind.
struct TRemoveResult {
    // The selection afterwards: the node to select alone when every node went, otherwise the selected
    // nodes that are still there (at their new positions).
    std::vector<TSlideListItem> Selection;
    bool Completed = false;  // every selected node was removed
};

// The rows sorted into list order: albums by position, slides by album and position.
std::vector<TSlideListItem> InListOrder(std::vector<TSlideListItem> items);

// The album an operation works on: that of the first selected row in list order (the row itself for an
// album, its parent for a slide); -1 when nothing is selected (the caller then selects and uses album 0).
int TargetAlbum(const std::vector<TSlideListItem>& selection);

// The rows of the selection that are slides of album, their slide positions in list order.
std::vector<int> SelectedSlidesOf(const std::vector<TSlideListItem>& selection, int album);

// A new file chosen for an existing slide: File changes; an SWF movie gets no effect; a slide with pan
// and zoom that is no longer a picture gets "Fade In". Every other field stays.
void ReplaceSlideFile(TSlide& slide, const QString& file);

class TSlideListEditor {
public:
    explicit TSlideListEditor(TProject& project, TSlideListObserver* observer = nullptr);

    // Appends a new slide for file (movie size of the moment) to the album; returns its row.
    TSlideListItem AddFile(int album, const QString& file);
    // Appends a new default album; returns its row.
    TSlideListItem AddAlbum();

    // Removes the selected rows one after the other in list order. An album is removed only when it is
    // not the only one (otherwise error gets kOnlyAlbumMessage and the removal stops) and question
    // answers Yes to kDeleteAlbumQuestion (anything else stops it). Rows removed before a stop stay
    // removed. When the last row goes, the row to select is its previous sibling, else its next
    // sibling, else its album.
    TRemoveResult Remove(const std::vector<TSlideListItem>& selection, TQuestionSink& question,
                         const std::function<void(const QString&)>& error);

    // Moves each selected row before its previous sibling, from the first selected onwards; a row
    // without one ends the move. Rows never change parent. Returns the selection at its new positions,
    // in list order.
    std::vector<TSlideListItem> MoveUp(const std::vector<TSlideListItem>& selection);
    // The same downwards, from the last selected row backwards.
    std::vector<TSlideListItem> MoveDown(const std::vector<TSlideListItem>& selection);

    // Sorts the slides of every album (SortAllAlbums), telling the observer.
    TSortOutcome Sort(TSortKey key, TSortDirection direction, const TSortSources& sources = {});

    // The selection after a sort: each selected slide at its new position, in list order.
    static std::vector<TSlideListItem> SelectionAfterSort(const std::vector<TSlideListItem>& selection,
                                                          const TSortOutcome& outcome);

private:
    void swapWithNext(const TSlideListItem& item);
    void remove(const TSlideListItem& item);
    int siblingCount(const TSlideListItem& item) const;

    TProject& project_;
    TSlideListObserver fallback_;
    TSlideListObserver& observer_;
};
