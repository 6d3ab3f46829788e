/*
 * Runs the modal pan-and-zoom dialog: editSlide loads a slide into the point editor, shows the
 * picture at the size it gets in the movie, lets the user add, insert, remove, select and drag
 * anchor points, and writes the path back only when the dialog is accepted. Widget changes flow
 * into editor_ through the handlers wired in connectControls. Editor state flows back into the
 * widgets through refreshAll and fillFields, which set filling_ so that signals emitted while the
 * widgets are being filled are ignored. redraw rebuilds the overlay of path lines, point boxes and
 * the selected point's frame from the editor's path.
 */
#include "editing/pan_zoom_window.h"

#include "editing/pan_zoom_view.h"
#include "i18n/interface_text.h"
#include "widgets/widget_kit.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// These entries fill the editable target box; any other text typed there is passed on as well.
constexpr const char* kLinkTargets[] = {"_blank", "_top", "_parent", "_self"};

// The one message of the editor that the language files do not carry.
const char* const kLastPointText = "There must be at least one anchor point.";

// White path lines and point boxes, an orange-red box for the selected point and a yellow dashed
// frame around it.
const QColor kLineColor(255, 255, 255);
const QColor kBoxColor(255, 255, 255);
const QColor kSelectedColor(255, 64, 0);
const QColor kFrameColor(255, 220, 0);

// The range comes from the editor's limits, so a spin box clamps any value outside them before
// PointFieldChange reads it.
QSpinBox* spinField(const char* name, const TPanZoomRange& range)
{
    auto* spin = named(new QSpinBox, name);
    spin->setRange(range.Min, range.Max);
    spin->setSingleStep(1);
    return spin;
}

// A pen of one screen pixel whatever the view zoom.
QPen screenPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

TFormPanZoom::TFormPanZoom(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPanZoom"));
    setModal(true);
    // showError is a public seam; by default it is a critical message box titled like the dialog.
    // It is used when the last point may not be removed.
    showError = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
    buildControls();
    connectControls();
    // The default language fills every caption until the caller applies the chosen one.
    applyLanguage(TLanguage());
    resize(900, 640);
}

TFormPanZoom::~TFormPanZoom() = default;

void TFormPanZoom::buildControls()
{
    // The scene owns the pixmap item, which lasts as long as the dialog; loadPicture only swaps
    // its pixmap.
    scene_ = new QGraphicsScene(this);
    picture_ = scene_->addPixmap(QPixmap());
    // Nearest-neighbour scaling keeps enlarged pixels sharp and cheap to draw.
    picture_->setTransformationMode(Qt::FastTransformation);
    // Z value -1 keeps the picture under the overlay items, which are added at the default z of 0.
    picture_->setZValue(-1);
    VIPanZoom = named(new TPanZoomView, "VIPanZoom");
    VIPanZoom->setScene(scene_);
    VIPanZoom->setMinimumSize(320, 240);

    BtnAddPoint = named(new QPushButton, "BtnAddPoint");
    BtnInsertPoint = named(new QPushButton, "BtnInsertPoint");
    BtnRemovePoint = named(new QPushButton, "BtnRemovePoint");
    BtnPreview = named(new QPushButton, "BtnPreview");
    BtnOk = named(new QPushButton, "BtnOk");
    BtnCancel = named(new QPushButton, "BtnCancel");
    BtnOk->setDefault(true);
    auto* pointButtons = new QHBoxLayout;
    pointButtons->addWidget(BtnAddPoint);
    pointButtons->addWidget(BtnInsertPoint);
    pointButtons->addWidget(BtnRemovePoint);
    pointButtons->addStretch();
    pointButtons->addWidget(BtnPreview);

    GrpImageScale = named(new QGroupBox, "GrpImageScale");
    RdoOriginalSize = named(new QRadioButton, "RdoOriginalSize");
    RdoScaleToSlide = named(new QRadioButton, "RdoScaleToSlide");
    auto* scaleGroup = new QButtonGroup(this);
    scaleGroup->addButton(RdoOriginalSize);
    scaleGroup->addButton(RdoScaleToSlide);
    CmbZoom = named(new QComboBox, "CmbZoom");
    CmbZoom->setEditable(true);
    for (int zoom : kPanZoomZoomChoices)
        CmbZoom->addItem(QString::number(zoom));
    // The list offers common zoom choices; the validator keeps typed text to whole numbers within
    // kPanZoomZoomRange.
    CmbZoom->setValidator(new QIntValidator(kPanZoomZoomRange.Min, kPanZoomZoomRange.Max, CmbZoom));
    auto* scaleLayout = new QGridLayout(GrpImageScale);
    scaleLayout->addWidget(RdoOriginalSize, 0, 0, 1, 2);
    scaleLayout->addWidget(RdoScaleToSlide, 1, 0);
    scaleLayout->addWidget(CmbZoom, 1, 1);

    LblSelectPoint = named(new QLabel, "LblSelectPoint");
    CmbPoints = named(new QComboBox, "CmbPoints");

    GrpPoint = named(new QGroupBox, "GrpPoint");
    LblX = new QLabel;
    LblY = new QLabel;
    LblAlpha = new QLabel;
    LblScale = new QLabel;
    LblPause = new QLabel;
    LblMove = new QLabel;
    EditX = spinField("EditX", kPanZoomXRange);
    EditY = spinField("EditY", kPanZoomYRange);
    EditAlpha = spinField("EditAlpha", kPanZoomAlphaRange);
    SpinScale = spinField("SpinScale", kPanZoomScaleRange);
    // The zoom is stepped with the arrows only.
    if (auto* line = SpinScale->findChild<QLineEdit*>())
        line->setReadOnly(true);
    EditPause = spinField("EditPause", kPanZoomPauseRange);
    EditMove = spinField("EditMove", kPanZoomMoveRange);
    LblText = new QLabel;
    LblHtml = new QLabel;
    MemoText = named(new QPlainTextEdit, "MemoText");
    MemoText->setMaximumHeight(90);
    ChkLink = named(new QCheckBox, "ChkLink");
    EditLink = named(new QLineEdit, "EditLink");
    LblTarget = new QLabel;
    CmbTarget = named(new QComboBox, "CmbTarget");
    CmbTarget->setEditable(true);
    for (const char* target : kLinkTargets)
        CmbTarget->addItem(QString::fromLatin1(target));

    auto* fields = new QGridLayout(GrpPoint);
    int row = 0;
    const std::pair<QLabel*, QSpinBox*> numbers[] = {{LblX, EditX},         {LblY, EditY},
                                                    {LblAlpha, EditAlpha}, {LblScale, SpinScale},
                                                    {LblPause, EditPause}, {LblMove, EditMove}};
    // Each label goes in column 0 beside its spin box in column 1; row keeps counting for the
    // fields below.
    for (const auto& [label, spin] : numbers) {
        fields->addWidget(label, row, 0);
        fields->addWidget(spin, row, 1);
        ++row;
    }
    fields->addWidget(LblText, row, 0);
    fields->addWidget(LblHtml, row++, 1);
    fields->addWidget(MemoText, row++, 0, 1, 2);
    fields->addWidget(ChkLink, row++, 0, 1, 2);
    fields->addWidget(EditLink, row++, 0, 1, 2);
    fields->addWidget(LblTarget, row, 0);
    fields->addWidget(CmbTarget, row++, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(GrpImageScale);
    auto* select = new QHBoxLayout;
    select->addWidget(LblSelectPoint);
    select->addWidget(CmbPoints, 1);
    side->addLayout(select);
    side->addWidget(GrpPoint);
    side->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(pointButtons);
    left->addWidget(VIPanZoom, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(side);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(BtnOk);
    closing->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(closing);
}

void TFormPanZoom::connectControls()
{
    connect(BtnAddPoint, &QPushButton::clicked, this, &TFormPanZoom::BtnAddPointClick);
    connect(BtnInsertPoint, &QPushButton::clicked, this, &TFormPanZoom::BtnInsertPointClick);
    connect(BtnRemovePoint, &QPushButton::clicked, this, &TFormPanZoom::BtnRemovePointClick);
    connect(BtnPreview, &QPushButton::clicked, this, &TFormPanZoom::previewRequested);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(CmbPoints, &QComboBox::currentIndexChanged, this, &TFormPanZoom::CmbPointsChange);
    // Only X, Y and scale pass true, asking PointFieldChange to rebuild the overlay; the other
    // fields are only stored.
    for (QSpinBox* spin : {EditX, EditY, SpinScale})
        connect(spin, &QSpinBox::valueChanged, this, [this] { PointFieldChange(true); });
    for (QSpinBox* spin : {EditAlpha, EditPause, EditMove})
        connect(spin, &QSpinBox::valueChanged, this, [this] { PointFieldChange(false); });
    connect(MemoText, &QPlainTextEdit::textChanged, this, [this] { PointFieldChange(false); });
    connect(ChkLink, &QCheckBox::toggled, this, [this] {
        PointFieldChange(false);
        updateLinkEnabling();
    });
    connect(EditLink, &QLineEdit::textChanged, this, [this] { PointFieldChange(false); });
    connect(CmbTarget, &QComboBox::currentTextChanged, this, [this] { PointFieldChange(false); });

    // A switch emits toggled on both radios, once off and once on; acting only on the on signal
    // runs ImageScaleChange once.
    connect(RdoOriginalSize, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ImageScaleChange();
    });
    connect(RdoScaleToSlide, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ImageScaleChange();
    });
    // Typed zoom text counts only while scale-to-slide is chosen; with original size the box is
    // disabled.
    connect(CmbZoom, &QComboBox::currentTextChanged, this, [this] {
        if (RdoScaleToSlide->isChecked()) ImageScaleChange();
    });

    connect(VIPanZoom, &TPanZoomView::picturePressed, this, &TFormPanZoom::VIPanZoomMouseDown);
    connect(VIPanZoom, &TPanZoomView::pictureMoved, this, &TFormPanZoom::VIPanZoomMouseMove);
    connect(VIPanZoom, &TPanZoomView::pictureReleased, this, &TFormPanZoom::VIPanZoomMouseUp);
    // A resize changes the view zoom and so the box size taken from it, so the overlay is rebuilt.
    connect(VIPanZoom, &TPanZoomView::zoomChanged, this, &TFormPanZoom::redraw);
}

void TFormPanZoom::applyLanguage(const TLanguage& language)
{
    // Texts are looked up by their English key in the pan-and-zoom table of the language.
    const auto text = [&language](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwPanZoom, QString::fromLatin1(key));
    };
    setWindowTitle(text("Pan and Zoom"));
    BtnAddPoint->setText(text("Add Point"));
    BtnAddPoint->setToolTip(text("Add Anchor Point"));
    // The insert and remove buttons carry only hints; their hints are their captions as well.
    BtnInsertPoint->setText(text("Insert Anchor Point"));
    BtnInsertPoint->setToolTip(text("Insert Anchor Point"));
    BtnRemovePoint->setText(text("Remove Anchor Point"));
    BtnRemovePoint->setToolTip(text("Remove Anchor Point"));
    BtnPreview->setText(text("Preview"));
    BtnOk->setText(text("Ok"));
    BtnCancel->setText(text("Cancel"));
    GrpImageScale->setTitle(text("Resizing Image"));
    RdoOriginalSize->setText(text("Original Size"));
    RdoScaleToSlide->setText(text("Scale to Slide Size"));
    LblSelectPoint->setText(text("Select Point"));
    GrpPoint->setTitle(text("Anchor Point"));
    LblX->setText(text("X"));
    LblY->setText(text("Y"));
    LblAlpha->setText(text("Alpha"));
    LblScale->setText(text("Scale"));
    LblPause->setText(text("Pause Time (s)"));
    LblMove->setText(text("Move Time (s)"));
    LblText->setText(text("Text"));
    LblHtml->setText(text("Support HTML Tags"));
    ChkLink->setText(text("Open Web Page When Clicks"));
    LblTarget->setText(text("Target"));
}

// Blocks in exec; the slide is changed only when the dialog was accepted, and the return value
// says whether it was.
bool TFormPanZoom::editSlide(TSlide& slide, int movieWidth, int movieHeight)
{
    begin(slide, movieWidth, movieHeight);
    exec();
    return applyResult(slide);
}

void TFormPanZoom::begin(const TSlide& slide, int movieWidth, int movieHeight)
{
    // Every run starts as Rejected, so applyResult writes nothing unless this run was accepted.
    setResult(QDialog::Rejected);
    editor_.begin(slide, movieWidth, movieHeight);
    file_ = slide.File;
    // Clears a cross cursor left over when the dialog last closed with an add or insert still
    // pending.
    VIPanZoom->viewport()->unsetCursor();
    QImageReader reader(file_);
    // Publishing turns the picture upright by its EXIF orientation; the points must match what it shows.
    reader.setAutoTransform(true);
    image_ = reader.read();
    loadPicture();
    refreshAll();
}

bool TFormPanZoom::applyResult(TSlide& slide) const
{
    if (result() != QDialog::Accepted)
        return false;
    editor_.writeBack(slide);
    return true;
}

// Taken from the current view zoom and used both for drawing and for hit tests, so a press hits
// the box that is drawn.
int TFormPanZoom::boxSize() const
{
    return PanZoomBoxSize(VIPanZoom->zoomPercent());
}

void TFormPanZoom::loadPicture()
{
    // A picture that cannot be read leaves a movie-sized blank area, so the points stay editable.
    const QSize imageSize =
        image_.isNull() ? QSize(editor_.movieWidth(), editor_.movieHeight()) : image_.size();
    // Size of the picture in the movie for the path's ImageZoom; the scene rectangle is exactly
    // this size, so point coordinates share its units.
    const QSize size = PanZoomPictureSize(editor_.movieWidth(), editor_.movieHeight(), editor_.path().ImageZoom,
                                          imageSize);
    if (image_.isNull()) {
        // expandedTo keeps the blank pixmap at least one pixel when the movie size is zero.
        QPixmap blank(imageSize.expandedTo({1, 1}));
        blank.fill(Qt::darkGray);
        picture_->setPixmap(blank);
    } else {
        picture_->setPixmap(QPixmap::fromImage(image_));
    }
    // Scaled by the item's transform rather than resampled, so a large zoom costs no memory.
    picture_->setTransform(QTransform::fromScale(double(size.width()) / std::max(1, imageSize.width()),
                                                 double(size.height()) / std::max(1, imageSize.height())));
    scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    // The scene size has changed, so the view refits, which emits zoomChanged and so triggers a
    // redraw if the zoom moved.
    VIPanZoom->fitPicture();
}

void TFormPanZoom::redraw()
{
    // Every overlay item is dropped and recreated on each redraw; nothing is updated in place.
    for (QGraphicsItem* item : overlay_) {
        scene_->removeItem(item);
        delete item;
    }
    overlay_.clear();

    const TPanZoomPath& path = editor_.path();
    // Starting at index 1 pairs each point with the one before it, so a path of one point draws no
    // line.
    for (int index = 1; index < path.PointCount(); ++index) {
        const TPanZoomPoint& from = path.Points[size_t(index - 1)];
        const TPanZoomPoint& to = path.Points[size_t(index)];
        overlay_.push_back(scene_->addLine(from.X, from.Y, to.X, to.Y, screenPen(kLineColor)));
    }
    const int side = boxSize();
    for (int index = 0; index < path.PointCount(); ++index) {
        const bool selected = index == editor_.selected();
        const QColor color = selected ? kSelectedColor : kBoxColor;
        QGraphicsRectItem* box = scene_->addRect(PanZoomPointBox(path.Points[size_t(index)], side),
                                                 screenPen(Qt::black), QBrush(color));
        // Data key 0 tags each box with its point index and the frame with a fixed text, so the
        // items can be told apart.
        box->setData(0, index);
        overlay_.push_back(box);
    }
    // Only the selected point gets a dashed frame, worked out from the point and the movie size.
    if (const TPanZoomPoint* point = editor_.selectedPoint()) {
        QGraphicsRectItem* frame =
            scene_->addRect(PanZoomFrameRect(*point, editor_.movieWidth(), editor_.movieHeight()),
                            screenPen(kFrameColor, Qt::DashLine));
        frame->setData(0, QStringLiteral("frame"));
        overlay_.push_back(frame);
    }
}

void TFormPanZoom::fillImageScale()
{
    const int zoom = editor_.path().ImageZoom;
    // ImageZoom above 0 means scale to slide at that percent; 0 or less means original size, shown
    // as 100 in a disabled box.
    if (zoom > 0) {
        RdoScaleToSlide->setChecked(true);
        CmbZoom->setCurrentText(QString::number(zoom));
    } else {
        RdoOriginalSize->setChecked(true);
        CmbZoom->setCurrentText(QStringLiteral("100"));
    }
    CmbZoom->setEnabled(zoom > 0);
}

void TFormPanZoom::fillPointList()
{
    CmbPoints->clear();
    for (int index = 0; index < editor_.path().PointCount(); ++index)
        CmbPoints->addItem(PanZoomPointCaption(index));
    // The current entry follows the editor's selection; callers hold filling_, so CmbPointsChange
    // ignores the index changes this causes.
    CmbPoints->setCurrentIndex(editor_.selected());
}

void TFormPanZoom::fillFields()
{
    const TPanZoomPoint* point = editor_.selectedPoint();
    // With no selected point the fields show default values and the whole group is disabled.
    const TPanZoomFields fields = point != nullptr ? PanZoomFieldsOf(*point) : TPanZoomFields{};
    EditX->setValue(fields.X);
    EditY->setValue(fields.Y);
    EditAlpha->setValue(fields.Alpha);
    SpinScale->setValue(fields.Scale);
    EditPause->setValue(fields.PauseTime);
    EditMove->setValue(fields.MoveTime);
    MemoText->setPlainText(fields.Text);
    ChkLink->setChecked(fields.LinkEnabled);
    EditLink->setText(fields.Link);
    CmbTarget->setCurrentText(fields.Target);
    GrpPoint->setEnabled(point != nullptr);
    updateLinkEnabling();
}

void TFormPanZoom::refreshAll()
{
    {
        // The rollback sets filling_ and restores its earlier value when the block ends, so nested
        // fills keep the guard; redraw runs after it because it touches no widgets.
        const QScopedValueRollback<bool> guard(filling_, true);
        fillImageScale();
        fillPointList();
        fillFields();
    }
    redraw();
}

void TFormPanZoom::updateLinkEnabling()
{
    EditLink->setEnabled(ChkLink->isChecked());
    CmbTarget->setEnabled(ChkLink->isChecked());
}

void TFormPanZoom::BtnAddPointClick()
{
    editor_.startAdd();
    VIPanZoom->viewport()->setCursor(Qt::CrossCursor);
}

void TFormPanZoom::BtnInsertPointClick()
{
    // The cross cursor appears only if the editor accepted insert mode.
    if (editor_.startInsert())
        VIPanZoom->viewport()->setCursor(Qt::CrossCursor);
}

void TFormPanZoom::BtnRemovePointClick()
{
    if (editor_.selectedPoint() == nullptr)
        return;
    // A false result means the editor refused to remove the last point, so nothing is redrawn.
    if (!editor_.removeSelected()) {
        showError(QString::fromLatin1(kLastPointText));
        return;
    }
    refreshAll();
}

void TFormPanZoom::CmbPointsChange(int index)
{
    // Index -1 arrives when the list is emptied.
    if (filling_ || index < 0)
        return;
    editor_.select(index);
    {
        const QScopedValueRollback<bool> guard(filling_, true);
        fillFields();
    }
    redraw();
}

void TFormPanZoom::PointFieldChange(bool redrawPicture)
{
    if (filling_)
        return;
    // Every field is sent together; the overlay is rebuilt only when storeFields reports a stored
    // change and the caller asked for a redraw.
    TPanZoomFields fields;
    fields.X = EditX->value();
    fields.Y = EditY->value();
    fields.Alpha = EditAlpha->value();
    fields.Scale = SpinScale->value();
    fields.PauseTime = EditPause->value();
    fields.MoveTime = EditMove->value();
    fields.Text = MemoText->toPlainText();
    fields.LinkEnabled = ChkLink->isChecked();
    fields.Link = EditLink->text();
    fields.Target = CmbTarget->currentText();
    if (editor_.storeFields(fields) && redrawPicture)
        redraw();
}

void TFormPanZoom::ImageScaleChange()
{
    if (filling_)
        return;
    if (RdoOriginalSize->isChecked())
        editor_.setOriginalSize();
    else
        editor_.setScaleToSlide(CmbZoom->currentText());
    CmbZoom->setEnabled(RdoScaleToSlide->isChecked());
    // The picture size depends on ImageZoom, so the picture and scene are rebuilt before the
    // overlay.
    loadPicture();
    redraw();
}

void TFormPanZoom::VIPanZoomMouseDown(QPoint position)
{
    // Read before press, because the press may end the add or insert mode.
    const bool adding = editor_.anyMode();
    const TPanZoomPress press = editor_.press(position, boxSize());
    // A point was placed, so the list, fields and overlay all take in the new state.
    if (adding) {
        VIPanZoom->viewport()->unsetCursor();
        refreshAll();
        return;
    }
    if (press == TPanZoomPress::Drag || press == TPanZoomPress::SelectDrag)
        VIPanZoom->viewport()->setCursor(Qt::ClosedHandCursor);
    // Selecting another point changes the list and fields; a Drag of the point already selected
    // needs no refill.
    if (press == TPanZoomPress::SelectDrag)
        refreshAll();
}

void TFormPanZoom::VIPanZoomMouseMove(QPoint position, bool buttonHeld)
{
    // dragTo reports whether a point moved; the fields are refilled under filling_ so the X and Y
    // spin signals do not store the values again.
    if (buttonHeld && editor_.dragTo(position)) {
        {
            const QScopedValueRollback<bool> guard(filling_, true);
            fillFields();
        }
        redraw();
        return;
    }
    // While a button is held without dragging, or while add or insert is pending, the cursor is
    // left as it is.
    if (buttonHeld || editor_.anyMode())
        return;
    // Hover feedback: an open hand over any point box, using the same box size as the hit test on
    // press.
    if (PanZoomHitPoint(editor_.path(), position, boxSize()) >= 0)
        VIPanZoom->viewport()->setCursor(Qt::OpenHandCursor);
    else
        VIPanZoom->viewport()->unsetCursor();
}

void TFormPanZoom::VIPanZoomMouseUp()
{
    editor_.release();
    // A mode still pending keeps its cross cursor; otherwise the closed hand from a drag is
    // cleared.
    if (!editor_.anyMode())
        VIPanZoom->viewport()->unsetCursor();
}
