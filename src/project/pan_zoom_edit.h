// The rules of the pan-and-zoom anchor editor without its window: the picture size at an image zoom, the
// movie frame around a point, the point boxes and hit test, and the editing state (a private copy of a
// slide's path with the selected and dragged point and the add/insert modes) that OK writes back.
#pragma once

#include "project/slide_records.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Ranges of the point fields; values typed into a field are limited to them, dragged points are not.
struct TPanZoomRange {
    int Min;
    int Max;
    int clamp(int value) const { return value < Min ? Min : (value > Max ? Max : value); }
};
inline constexpr TPanZoomRange kPanZoomXRange{0, 4096};
inline constexpr TPanZoomRange kPanZoomYRange{0, 4096};
inline constexpr TPanZoomRange kPanZoomAlphaRange{0, 100};
inline constexpr TPanZoomRange kPanZoomScaleRange{1, 500};
inline constexpr TPanZoomRange kPanZoomPauseRange{0, 100};
inline constexpr TPanZoomRange kPanZoomMoveRange{1, 100};

// The choices the percentage list of the image scale offers (free text is allowed as well).
inline constexpr int kPanZoomZoomChoices[] = {50, 75, 100, 125, 150, 200, 250, 300, 400, 500};
// The percentages "Scale to Slide Size" takes: up to the list's largest choice. The picture is resampled to
// the movie's size times the zoom, so a number left unbounded overflows the picture's size.
inline constexpr TPanZoomRange kPanZoomZoomRange{1, 500};
// ImageZoom of "Original Size".
inline constexpr int kPanZoomOriginalSize = -1;

// An ImageZoom as the model keeps it: kPanZoomOriginalSize for zero or less, else at most
// kPanZoomZoomRange.Max.
int BoundedPanZoomZoom(int zoom);

// The factor that makes a picture of imageSize just cover the movie at zoom percent:
// max(W × zoom / 100 / image width, H × zoom / 100 / image height). 1 for zoom <= 0 (original size)
// or an empty picture.
double PanZoomPictureFactor(int movieWidth, int movieHeight, int zoom, QSize imageSize);

// The size of the picture the points live on: the rounded factor × width by the rounded factor × height,
// or the picture's own size for zoom <= 0.
QSize PanZoomPictureSize(int movieWidth, int movieHeight, int zoom, QSize imageSize);

// The region of the picture the movie frame shows at point: W × 100 / Scale by H × 100 / Scale picture
// pixels (each rounded) centred on (X, Y), the half sizes rounded on their own.
QRect PanZoomFrameRect(const TPanZoomPoint& point, int movieWidth, int movieHeight);

// The side of a point's box in picture pixels: 10 screen pixels at a view zoom in percent (100 = one
// picture pixel per screen pixel), rounded, at least 1.
int PanZoomBoxSize(double viewZoomPercent);

// The box of side boxSize centred on point.
QRect PanZoomPointBox(const TPanZoomPoint& point, int boxSize);

// The point whose box holds position (picture coordinates); the later point wins where boxes overlap, as
// it is drawn on top. -1 when no box is hit.
int PanZoomHitPoint(const TPanZoomPath& path, QPoint position, int boxSize);

// A point placed with the mouse: Alpha 100, Scale 100, Pause Time 1, Move Time 3, no text and no link.
TPanZoomPoint NewPanZoomPoint(int x, int y);

// "Point" + " " + the 1-based number; the word is fixed text, not translated.
QString PanZoomPointCaption(int index);

// The ImageZoom a typed percentage gives: the whole number brought into kPanZoomZoomRange, or 100 when the
// text is not one.
int PanZoomZoomFromText(const QString& text);

// The values of the point fields as the user typed them.
struct TPanZoomFields {
    int X = 0;
    int Y = 0;
    int Alpha = 100;
    int Scale = 100;
    int PauseTime = 1;
    int MoveTime = 3;
    QString Text;
    bool LinkEnabled = false;
    QString Link;
    QString Target;
};

// What the fields show for point; the coordinates are limited to the field ranges (a dragged point may
// lie outside them).
TPanZoomFields PanZoomFieldsOf(const TPanZoomPoint& point);

// Writes every field into point: numbers limited to their ranges, link and target trimmed.
void StorePanZoomFields(const TPanZoomFields& fields, TPanZoomPoint& point);

// What a press on the picture did.
enum class TPanZoomPress {
    None,        // nothing hit, no mode on
    Drag,        // the selected point is now dragged
    SelectDrag,  // another point became selected and is dragged
    Added,       // a new point was appended or inserted and selected
};

// The editing state of one opening of the editor. Works on a private copy of the slide's path; the slide
// itself changes only through writeBack.
class TPanZoomEditor {
public:
    // Starts from the slide's path, or the default path for the movie size when the slide has none; the
    // last point is selected, nothing is dragged, no mode is on.
    void begin(const TSlide& slide, int movieWidth, int movieHeight);

    const TPanZoomPath& path() const { return path_; }
    int movieWidth() const { return movieWidth_; }
    int movieHeight() const { return movieHeight_; }
    int selected() const { return selected_; }
    int dragged() const { return dragged_; }
    bool addMode() const { return addMode_; }
    bool insertMode() const { return insertMode_; }
    bool anyMode() const { return addMode_ || insertMode_; }
    const TPanZoomPoint* selectedPoint() const;

    // Add Point: the next press appends a point.
    void startAdd();
    // Insert Point: the next press inserts a point before the selected one; false when none is selected.
    bool startInsert();

    // Left-button press at position (picture coordinates) with boxes of side boxSize.
    TPanZoomPress press(QPoint position, int boxSize);
    // Mouse move with the button held: the dragged point follows, unlimited. False when nothing is dragged.
    bool dragTo(QPoint position);
    void release() { dragged_ = -1; }

    // Removes the selected point and selects the one before it (or the first). False, with nothing
    // changed, when no point is selected or it is the only one.
    bool removeSelected();
    // Selecting an entry of the point list; an index out of range is ignored.
    void select(int index);

    // Writes the fields into the selected point; false when no point is selected.
    bool storeFields(const TPanZoomFields& fields);

    // The image scale choices.
    void setOriginalSize() { path_.ImageZoom = kPanZoomOriginalSize; }
    void setScaleToSlide(const QString& percentText) { path_.ImageZoom = PanZoomZoomFromText(percentText); }

    // OK: the slide's path becomes a copy of the editor's path; nothing else of the slide changes.
    void writeBack(TSlide& slide) const;

private:
    TPanZoomPath path_;
    int movieWidth_ = 0;
    int movieHeight_ = 0;
    int selected_ = -1;
    int dragged_ = -1;
    bool addMode_ = false;
    bool insertMode_ = false;
};

// Puts a path into a slide for as long as it lives and the slide's own path back afterwards, so an effect
// preview can play the editor's points without committing them.
class TTemporaryPanZoomPath {
public:
    TTemporaryPanZoomPath(TSlide& slide, const TPanZoomPath& path);
    ~TTemporaryPanZoomPath();
    TTemporaryPanZoomPath(const TTemporaryPanZoomPath&) = delete;
    TTemporaryPanZoomPath& operator=(const TTemporaryPanZoomPath&) = delete;

private:
    TSlide& slide_;
    TPanZoomPath saved_;
};
