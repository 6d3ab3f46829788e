// The anchor editor window: presses on the picture add, insert, select and drag points with their frames
// and list rows; the fields write into the selected point; OK writes the path back, Cancel leaves the
// slide as it was.
#include "editing/pan_zoom_view.h"
#include "editing/pan_zoom_window.h"
#include "project/defaults.h"
#include "windows/qt_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the pan-and-zoom anchor editor by sending mouse events at picture coordinates to its
// view's viewport. The tests read back the point rows, spin fields, overlay items and
// form_->path(). The fixture saves an 80 × 60 picture, builds a two-point slide for a 400 × 300
// movie, shows a 1400 × 900 form and calls begin. It then processes events so the view is laid out
// before any coordinates are mapped. Overlay items are told apart by data(0): an int marks a point
// box and the string "frame" marks the selected point's frame. Errors go to errors_ instead of a
// message box.
class PanZoomWindowTest : public ::testing::Test {
protected:
    PanZoomWindowTest()
    {
        windowstest::App();
        // 80 × 60 covers a 400 × 300 movie at zoom 100 as 400 × 300 picture pixels: one to one on screen.
        picture_ = dir_.filePath(QStringLiteral("photo.png"));
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(picture_);
        // NewSlide gives the slide its default two-point path for a 400 × 300 movie.
        slide_ = NewSlide(picture_, 400, 300);
        form_ = std::make_unique<TFormPanZoom>();
        // Error text is collected so a test can count refusals without a dialog.
        form_->showError = [this](const QString& text) { errors_ << text; };
        form_->resize(1400, 900);
        form_->show();
        form_->begin(slide_, 400, 300);
        QApplication::processEvents();
    }

    template <typename Widget>
    Widget* child(const char* name)
    {
        auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void mouse(QEvent::Type type, QPoint picture, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = form_->view()->viewport();
        // The picture point is mapped through the view into viewport coordinates. sendEvent then
        // delivers the event at once, so its effects are visible on return.
        const QPointF local = form_->view()->mapFromScene(QPointF(picture));
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    // A move reports no button changing but the left button held, as during a drag.
    void dragTo(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

    QStringList pointRows()
    {
        QStringList rows;
        auto* list = child<QComboBox>("CmbPoints");
        for (int row = 0; row < list->count(); ++row)
            rows << list->itemText(row);
        return rows;
    }

    // The point boxes drawn, in point order, and the frame rectangle.
    std::vector<QRect> boxes() const
    {
        std::vector<QRect> result;
        for (QGraphicsItem* item : form_->overlayItems()) {
            // Only point boxes carry an int tag, and they are listed in point order.
            if (item->data(0).typeId() == QMetaType::Int)
                result.push_back(static_cast<QGraphicsRectItem*>(item)->rect().toRect());
        }
        return result;
    }
    QRect frame() const
    {
        for (QGraphicsItem* item : form_->overlayItems()) {
            if (item->data(0).toString() == QLatin1String("frame"))
                return static_cast<QGraphicsRectItem*>(item)->rect().toRect();
        }
        return {};
    }

    QTemporaryDir dir_;
    QString picture_;
    TSlide slide_;
    std::unique_ptr<TFormPanZoom> form_;
    QStringList errors_;
};

TEST_F(PanZoomWindowTest, OpensOnTheSlidesPointsWithTheLastSelected)
{
    ASSERT_DOUBLE_EQ(form_->view()->zoomPercent(), 100.0);
    EXPECT_EQ(form_->scene()->sceneRect(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(pointRows(), (QStringList{"Point 1", "Point 2"}));
    EXPECT_EQ(child<QComboBox>("CmbPoints")->currentIndex(), 1);
    EXPECT_EQ(child<QSpinBox>("EditX")->value(), 200);
    EXPECT_EQ(child<QSpinBox>("EditY")->value(), 150);
    EXPECT_EQ(child<QSpinBox>("SpinScale")->value(), 100);
    // Boxes are 10 × 10 centred on their points: the first at (140, 105) gives (135, 100), and the
    // second at (200, 150) gives (195, 145).
    EXPECT_EQ(boxes(), (std::vector<QRect>{{135, 100, 10, 10}, {195, 145, 10, 10}}));
    // The selected second point has scale 100 and is centred on (200, 150), so its 400 × 300 frame
    // starts at (0, 0).
    EXPECT_EQ(frame(), QRect(0, 0, 400, 300));
    EXPECT_TRUE(child<QRadioButton>("RdoScaleToSlide")->isChecked());
    EXPECT_EQ(child<QComboBox>("CmbZoom")->currentText(), "100");
    EXPECT_FALSE(child<QLineEdit>("EditLink")->isEnabled());
}

TEST_F(PanZoomWindowTest, AddAndInsertPointShowNewFramesAndRows)
{
    child<QPushButton>("BtnAddPoint")->click();
    press({50, 60});
    release({50, 60});
    // The new point is appended and selected.
    EXPECT_EQ(pointRows(), (QStringList{"Point 1", "Point 2", "Point 3"}));
    EXPECT_EQ(child<QComboBox>("CmbPoints")->currentIndex(), 2);
    EXPECT_EQ(child<QSpinBox>("EditX")->value(), 50);
    EXPECT_EQ(child<QSpinBox>("EditY")->value(), 60);
    EXPECT_EQ(boxes().size(), 3u);
    // The new point has scale 100 and is centred on (50, 60), so 50 - 200 = -150 and 60 - 150 =
    // -90.
    EXPECT_EQ(frame(), QRect(-150, -90, 400, 300));

    // A second press without a mode adds nothing.
    press({300, 20});
    EXPECT_EQ(form_->path().PointCount(), 3);

    // Insert with the second of three selected: the new point becomes the second.
    child<QComboBox>("CmbPoints")->setCurrentIndex(1);
    child<QPushButton>("BtnInsertPoint")->click();
    press({333, 44});
    ASSERT_EQ(form_->path().PointCount(), 4);
    EXPECT_EQ(form_->path().Points[1].X, 333);
    EXPECT_EQ(form_->path().Points[2].X, 200); // the former second point
    EXPECT_EQ(child<QComboBox>("CmbPoints")->currentIndex(), 1);
    EXPECT_EQ(pointRows().size(), 4);
    // The inserted point at (333, 44) gets its box at (328, 39).
    EXPECT_EQ(boxes().at(1), QRect(328, 39, 10, 10));
}

TEST_F(PanZoomWindowTest, FieldsWriteIntoTheSelectedPoint)
{
    child<QComboBox>("CmbPoints")->setCurrentIndex(0);
    EXPECT_EQ(child<QSpinBox>("EditX")->value(), 140);
    // The first default point sits at (140, 105) with scale 150.
    EXPECT_EQ(child<QSpinBox>("SpinScale")->value(), 150);

    child<QSpinBox>("EditAlpha")->setValue(40);
    child<QSpinBox>("SpinScale")->setValue(200);
    child<QPlainTextEdit>("MemoText")->setPlainText(QStringLiteral("<b>Look</b>"));
    child<QCheckBox>("ChkLink")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>("EditLink")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("CmbTarget")->isEnabled());
    child<QLineEdit>("EditLink")->setText(QStringLiteral("  http://example.org/  "));
    child<QComboBox>("CmbTarget")->setCurrentText(QStringLiteral("_self"));

    const TPanZoomPoint& point = form_->path().Points[0];
    EXPECT_EQ(point.Alpha, 40);
    EXPECT_EQ(point.Scale, 200);
    EXPECT_EQ(point.Text, "<b>Look</b>");
    EXPECT_TRUE(point.LinkEnabled);
    // The link is stored with its surrounding blanks trimmed.
    EXPECT_EQ(point.Link, "http://example.org/");
    EXPECT_EQ(point.Target, "_self");
    EXPECT_EQ(frame(), QRect(40, 30, 200, 150)); // scale 200: half-sized region around (140, 105)
    // Editing the first point leaves the second as the default path made it.
    EXPECT_EQ(form_->path().Points[1], DefaultPanZoomPath(400, 300).Points[1]);

    // Going to the other point and back shows what was stored.
    child<QComboBox>("CmbPoints")->setCurrentIndex(1);
    EXPECT_FALSE(child<QCheckBox>("ChkLink")->isChecked());
    EXPECT_EQ(form_->path().Points[0].Alpha, 40); // filling did not write
    child<QComboBox>("CmbPoints")->setCurrentIndex(0);
    EXPECT_EQ(child<QSpinBox>("EditAlpha")->value(), 40);
}

TEST_F(PanZoomWindowTest, DraggingFollowsTheMouseUnlimitedUntilAFieldIsTyped)
{
    press({140, 105}); // the first point's box
    // A press on a box selects that point and starts dragging it.
    EXPECT_EQ(form_->editor().selected(), 0);
    EXPECT_EQ(form_->editor().dragged(), 0);
    dragTo({-20, 10});
    release({-20, 10});
    // While dragging, the point may leave the picture; -20 is stored even though the spin box can
    // only show 0.
    EXPECT_EQ(form_->path().Points[0].X, -20);
    EXPECT_EQ(form_->path().Points[0].Y, 10);
    EXPECT_EQ(child<QSpinBox>("EditX")->value(), 0);
    // The box follows the stored point at (-20, 10).
    EXPECT_EQ(boxes().at(0), QRect(-25, 5, 10, 10));

    dragTo({300, 300}); // released: nothing follows
    EXPECT_EQ(form_->path().Points[0].X, -20);

    child<QSpinBox>("EditY")->setValue(12);
    // Typing one field writes all of them back, so X takes the spin box's limited 0.
    EXPECT_EQ(form_->path().Points[0].X, 0); // every field is written, limited
    EXPECT_EQ(form_->path().Points[0].Y, 12);
}

TEST_F(PanZoomWindowTest, RemovingTheOnlyPointIsRefused)
{
    child<QPushButton>("BtnRemovePoint")->click();
    EXPECT_EQ(pointRows(), (QStringList{"Point 1"}));
    // The removed point was the selected last one, so the first point remains.
    EXPECT_EQ(form_->path().Points[0].X, 140);
    EXPECT_TRUE(errors_.isEmpty());

    child<QPushButton>("BtnRemovePoint")->click();
    // The second removal is refused and reported once, and the path still has one point.
    EXPECT_EQ(errors_.size(), 1);
    EXPECT_EQ(form_->path().PointCount(), 1);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(PanZoomWindowTest, ImageScaleReloadsThePicture)
{
    QImage wide(800, 400, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QString file = dir_.filePath(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(wide.save(file));
    TSlide slide = NewSlide(file, 400, 300);
    form_->begin(slide, 400, 300);
    // Scaled to the slide, the 800 × 400 picture matches the 300 high movie, giving 800 × 300 /
    // 400 = 600 wide.
    EXPECT_EQ(form_->scene()->sceneRect(), QRectF(0, 0, 600, 300));

    child<QRadioButton>("RdoOriginalSize")->setChecked(true);
    // Original size is stored as zoom -1, shows the picture's own 800 × 400, and disables the zoom
    // list.
    EXPECT_EQ(form_->path().ImageZoom, -1);
    EXPECT_EQ(form_->scene()->sceneRect(), QRectF(0, 0, 800, 400));
    EXPECT_FALSE(child<QComboBox>("CmbZoom")->isEnabled());

    child<QRadioButton>("RdoScaleToSlide")->setChecked(true);
    child<QComboBox>("CmbZoom")->setCurrentText(QStringLiteral("200"));
    EXPECT_EQ(form_->path().ImageZoom, 200);
    // Zoom 200 doubles the scaled 600 × 300 to 1200 × 600.
    EXPECT_EQ(form_->scene()->sceneRect(), QRectF(0, 0, 1200, 600));
    child<QComboBox>("CmbZoom")->setCurrentText(QStringLiteral("lots"));
    // Text that is not a number falls back to zoom 100.
    EXPECT_EQ(form_->path().ImageZoom, 100);
    EXPECT_EQ(form_->path().Points[1].X, 200); // points keep their coordinates
}

TEST_F(PanZoomWindowTest, CancelLeavesTheSlideAndOkWritesThePath)
{
    slide_.Effect = 4;
    const TSlide original = slide_;
    child<QPushButton>("BtnAddPoint")->click();
    press({10, 10});
    child<QSpinBox>("EditAlpha")->setValue(5);
    child<QRadioButton>("RdoOriginalSize")->setChecked(true);
    press({140, 105});
    dragTo({1, 2});
    release({1, 2});
    child<QPushButton>("BtnCancel")->click();
    // After Cancel, applyResult reports false and leaves the slide unchanged, including fields the
    // editor never touches.
    EXPECT_FALSE(form_->applyResult(slide_));
    EXPECT_EQ(slide_, original);

    // Reopening starts from the slide again, not from the cancelled edits.
    form_->begin(slide_, 400, 300);
    // begin copies the path from the slide again.
    EXPECT_EQ(form_->path(), original.PanZoom);
    child<QPushButton>("BtnAddPoint")->click();
    press({10, 10});
    child<QPushButton>("BtnOk")->click();
    ASSERT_TRUE(form_->applyResult(slide_));
    EXPECT_EQ(slide_.PanZoom.PointCount(), 3);
    EXPECT_EQ(slide_.PanZoom, form_->path());
    // OK replaces only the pan-and-zoom path; the effect stays.
    EXPECT_EQ(slide_.Effect, 4);
}

TEST_F(PanZoomWindowTest, PreviewAndLanguage)
{
    int previews = 0;
    // Each press of the preview button emits the signal once.
    QObject::connect(form_.get(), &TFormPanZoom::previewRequested, [&previews] { ++previews; });
    child<QPushButton>("BtnPreview")->click();
    EXPECT_EQ(previews, 1);

    EXPECT_EQ(child<QPushButton>("BtnAddPoint")->toolTip(), "Add Anchor Point");
    EXPECT_EQ(child<QCheckBox>("ChkLink")->text(), "Open Web Page When Clicks:");
    // The keys are the English texts, so the button's label and the window title change.
    form_->applyLanguage(TLanguage::fromBytes("[INTERFACE]\nAdd Point=Punkt\nPan and Zoom=Schwenken\n"));
    EXPECT_EQ(child<QPushButton>("BtnAddPoint")->text(), "Punkt");
    EXPECT_EQ(form_->windowTitle(), "Schwenken");
}

} // namespace
