/*
 * Checks the small SWF records by calling setters and comparing getters, or a round trip through
 * the plain record struct. The rectangle swaps coordinates so that each minimum stays at or below
 * its maximum, and it can be viewed in normal or SWF field order. The RGB and RGBA colours carry
 * an alpha flag. The colour transform clamps its terms and raises a flag per group. The matrix
 * keeps 16.16 fixed-point scale, skew and translation, and can be rotated.
 */
#include "swf/records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SwfRect, SettersKeepMinBelowMaxBySwapping)
{
    TSWFRect r(TRect{0, 0, 100, 50});
    // XMin 150 would pass XMax 100, so the two are swapped: XMin reads 100 and XMax reads 150.
    r.SetXMin(150);
    EXPECT_EQ(r.XMin(), 100);
    EXPECT_EQ(r.XMax(), 150);
    // YMax -10 lies below YMin 0, so they swap to span -10..0, which gives a height of 10 and a
    // width of 150 - 100 = 50.
    r.SetYMax(-10);
    EXPECT_EQ(r.YMin(), -10);
    EXPECT_EQ(r.YMax(), 0);
    EXPECT_EQ(r.Width(), 50);
    EXPECT_EQ(r.Height(), 10);
}

TEST(SwfRect, NormalAndSwfOrderViews)
{
    TSWFRect r;
    // The SWF order is x min, x max, y min, y max. TRect holds left, top, right, bottom, so {1, 2,
    // 3, 4} reads back as TRect{1, 3, 2, 4}.
    r.SetSWFRect(TSWFOrderRect{1, 2, 3, 4});
    EXPECT_EQ(r.Rect(), (TRect{1, 3, 2, 4}));
    EXPECT_EQ(r.SWFRect(), (TSWFOrderRect{1, 2, 3, 4}));
    // SetRect normalises as well: left 9 and right 7 swap, and top 8 and bottom 6 swap, giving {7,
    // 6, 9, 8}.
    r.SetRect(TRect{9, 8, 7, 6});
    EXPECT_EQ(r.Rect(), (TRect{7, 6, 9, 8}));
}

TEST(SwfRgba, AlphaRules)
{
    // A colour made without alpha reports A as 255. HasAlpha turns on only once A is set to a
    // value other than 255; setting 255 leaves it off.
    TSWFRGBA noAlpha(false);
    EXPECT_EQ(noAlpha.A(), 255);
    EXPECT_FALSE(noAlpha.HasAlpha());
    noAlpha.SetA(255);
    EXPECT_FALSE(noAlpha.HasAlpha());
    noAlpha.SetA(10);
    EXPECT_TRUE(noAlpha.HasAlpha());

    TSWFRGBA c(true);
    c.SetRGBA(MakeRGBA(1, 2, 3, 4));
    EXPECT_EQ(c.Color(), MakeRGBA(1, 2, 3, 4));
    c.SetColor(MakeRGBA(5, 6, 7, 8));  // without alpha: A becomes 255, HasAlpha kept
    EXPECT_EQ(c.A(), 255);
    EXPECT_TRUE(c.HasAlpha());
    EXPECT_EQ(c.RGB(), (RGBRecord{5, 6, 7}));
}

TEST(SwfRgba, AssignFromRgbAndRgba)
{
    TSWFRGB plain;
    plain.SetColor(0x00030201);
    TSWFRGBA target(true);
    target.SetA(9);
    // The packed RGB has red in the low byte, so 0x00030201 gives 1, 2, 3. Alpha is reset to 255
    // even though the target held 9.
    target.Assign(plain);
    EXPECT_EQ(target.Color(), MakeRGBA(1, 2, 3, 255));

    TSWFRGBA source(true);
    source.SetRGBA(MakeRGBA(4, 5, 6, 7));
    TSWFRGBA other(false);
    // Assigning from an RGBA copies the HasAlpha flag as well as the four channels, even into a
    // colour made without alpha.
    other.Assign(source);
    EXPECT_EQ(other.Color(), MakeRGBA(4, 5, 6, 7));
    EXPECT_TRUE(other.HasAlpha());
}

TEST(SwfColorTransform, ClampsAndSetsFlags)
{
    TSWFColorTransform t;
    // Multiply terms clamp to 0..256 and add terms to -255..255. Setting a multiply term raises
    // HasMult, an add term raises HasAdd, and any alpha term also raises HasAlpha.
    t.SetMultR(300);
    EXPECT_EQ(t.MultR(), 256);
    EXPECT_TRUE(t.HasMult());
    EXPECT_FALSE(t.HasAdd());
    EXPECT_FALSE(t.HasAlpha());
    t.SetAddG(-400);
    EXPECT_EQ(t.AddG(), -255);
    EXPECT_TRUE(t.HasAdd());
    t.SetMultA(-5);
    EXPECT_EQ(t.MultA(), 0);
    EXPECT_TRUE(t.HasAlpha());
}

TEST(SwfColorTransform, RecordRoundTripAndAlphaOnlyWhenFlagged)
{
    CXFormRecord r;
    r.HasAdd = true;
    r.AddR = 1;
    r.AddG = 2;
    r.AddB = 3;
    r.AddA = 4;  // ignored: no HasAlpha
    TSWFColorTransform t;
    t.SetRecord(r);
    EXPECT_FALSE(t.HasAlpha());
    EXPECT_FALSE(t.HasMult());
    // With HasAlpha off, Record() writes AddA as 0 rather than the 4 it was given.
    const CXFormRecord back = t.Record();
    EXPECT_EQ(back.AddA, 0);
    EXPECT_EQ(back.AddB, 3);

    TSWFColorTransform copy;
    copy.SetMultB(10);
    // Assign replaces every term and flag, so the multiply flag that SetMultB raised on the copy
    // is gone.
    copy.Assign(t);
    EXPECT_FALSE(copy.HasMult());
    EXPECT_EQ(copy.Record(), back);
}

TEST(SwfMatrix, SettersAndRecord)
{
    TSWFMatrix m;
    // Scales are 16.16 fixed point: 1.5 * 65536 = 98304 and -0.5 * 65536 = -32768. Setting them
    // raises HasScale but not HasSkew.
    m.SetScale(1.5f, -0.5f);
    m.SetTranslate(20, 40);
    EXPECT_TRUE(m.HasScale);
    EXPECT_FALSE(m.HasSkew);
    EXPECT_EQ(m.ScaleX, 98304);
    EXPECT_EQ(m.ScaleY, -32768);
    EXPECT_EQ(m.ScaleYF(), -0.5f);
    TSWFMatrix copy;
    copy.SetRecord(m.Record());
    EXPECT_EQ(copy, m);
}

TEST(SwfMatrix, RotateQuarterTurnCounterClockwiseOnScreen)
{
    TSWFMatrix m;
    m.SetTranslate(7, 8);
    // A 90-degree turn of the identity gives cosine 0 and sine 1. The scales become 0 and the
    // skews become +65536 and -65536, both flags are raised, and the translation is untouched.
    m.Rotate(90);
    EXPECT_TRUE(m.HasScale);
    EXPECT_TRUE(m.HasSkew);
    EXPECT_EQ(m.ScaleX, 0);
    EXPECT_EQ(m.ScaleY, 0);
    EXPECT_EQ(m.SkewX, 65536);
    EXPECT_EQ(m.SkewY, -65536);
    EXPECT_EQ(m.X, 7);
    EXPECT_EQ(m.Y, 8);
    // The point (1, 0) goes to (0, -1): up on a y-down screen.
    const double x = m.ScaleXF() * 1 + m.SkewXF() * 0;
    const double y = m.SkewYF() * 1 + m.ScaleYF() * 0;
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, -1.0);
}

TEST(SwfMatrix, RotateComposesWithScale)
{
    TSWFMatrix m;
    m.SetScale(2.0f, 3.0f);
    // The second rotation undoes the first to within 1e-4, so Rotate multiplies into the existing
    // scale rather than overwriting it.
    m.Rotate(30);
    m.Rotate(-30);
    EXPECT_NEAR(m.ScaleXF(), 2.0, 1e-4);
    EXPECT_NEAR(m.ScaleYF(), 3.0, 1e-4);
    EXPECT_NEAR(m.SkewXF(), 0.0, 1e-4);
    EXPECT_NEAR(m.SkewYF(), 0.0, 1e-4);
}

} // namespace
