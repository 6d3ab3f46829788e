// The shape-record list: runs of edge records read straight from memory up to the last bytes of the data,
// the engine's position after them, and the records' ownership through copies, moves and clears.
#include "swf/shape_records.h"
#include "swf/swf_error.h"

#include "shape_test_describe.h"
#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Renders a list through the shared describer, so lists can be compared by content rather than by
// record addresses.
std::string describeRecords(const TSWFShapeRecordList& list)
{
    std::ostringstream out;
    shape_test::records(out, list);
    return out.str();
}

// Edges of every encoding: general and axis lines, curves, the 2-bit minimum and the 17-bit maximum.
TSWFShapeRecordList edgeRun(int count)
{
    TSWFShapeRecordList list;
    auto& start = list.emplace_back<TSWFStyleChangeRecord>();
    // The move to y 70000 and the fill index give the run a style-change record with wide move
    // fields ahead of the edges.
    start.SetMoveTo(-300, 70000);
    start.SetFillStyle1(1);
    for (int i = 0; i < count; ++i) {
        // The five cases repeat, so any run of five or more edges holds every encoding.
        switch (i % 5) {
        case 0: list.emplace_back<TSWFStraightEdgeRecord>(3, -4); break;
        // A vertical line at -65535 needs the widest field. The (1, 0) case below is a horizontal
        // line at the 2-bit minimum.
        case 1: list.emplace_back<TSWFStraightEdgeRecord>(0, -65535); break;
        case 2: list.emplace_back<TSWFCurvedEdgeRecord>(65535, -1, 200, -65535); break;
        case 3: list.emplace_back<TSWFStraightEdgeRecord>(1, 0); break;
        default: list.emplace_back<TSWFCurvedEdgeRecord>(1, 0, 0, -1); break;
        }
    }
    list.emplace_back<TSWFEndShapeRecord>();
    return list;
}

struct TEdgeRunCase {
    const char* name;
    int edges;
};

void PrintTo(const TEdgeRunCase& c, std::ostream* os)
{
    *os << c.name;
}

// Around the 16 bytes at the end that are read field by field, and well past them.
const TEdgeRunCase kEdgeRunCases[] = {
    {"NoEdges", 0}, {"OneEdge", 1}, {"FiveEdges", 5}, {"Twelve", 12}, {"FourHundred", 400},
};

// Runs each test once per edge count in kEdgeRunCases.
class ShapeRecordEdgeRun : public ::testing::TestWithParam<TEdgeRunCase> {};

Bytes written(TSWFShapeRecordList& list)
{
    TMemoryStream out;
    TBitsEngine be(out);
    // The list is written and read with the same TSWFShapeBits and flag, so the bytes written are
    // the bytes the reader expects.
    WriteShapeRecords(be, list, TSWFShapeBits{1, 0}, false);
    return out.TakeBytes();
}

TEST_P(ShapeRecordEdgeRun, ReadsTheRecordsWrittenAndStopsAtTheirLastByte)
{
    TSWFShapeRecordList list = edgeRun(GetParam().edges);
    const Bytes records = written(list);
    // A marker byte after the records: the engine must stand on it, whichever way the edges were read.
    Bytes data = records;
    data.push_back(0xA5);
    // Each record stream is read twice, once without a limit and once under a TReadLimitScope of
    // the data size, so that both ways of reading are checked.
    for (const bool bounded : {false, true}) {
        TMemoryStream in(data);
        TBitsEngine be(in);
        std::optional<TReadLimitScope> limit;
        if (bounded)
            limit.emplace(be, data.size());
        TSWFShapeRecordList read = ReadShapeRecords(be, TSWFShapeBits{1, 0}, false, false);
        EXPECT_EQ(describeRecords(read), describeRecords(list)) << (bounded ? "bounded" : "unbounded");
        // The next byte must be the marker: the reader consumed exactly the records' bytes.
        EXPECT_EQ(be.ReadByte(), 0xA5) << (bounded ? "bounded" : "unbounded");
        // Writing the records that were read must reproduce the original bytes.
        EXPECT_EQ(written(read), records);
    }
}

TEST_P(ShapeRecordEdgeRun, DataCutShortAnywhereThrowsUnderALimit)
{
    TSWFShapeRecordList list = edgeRun(GetParam().edges);
    const Bytes records = written(list);
    // Every proper prefix, including the empty one, lacks at least the end record's last byte, so
    // each read must throw under a limit equal to its own size.
    for (std::size_t size = 0; size < records.size(); ++size) {
        TMemoryStream in(Bytes(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(size)));
        TBitsEngine be(in);
        TReadLimitScope limit(be, size);
        EXPECT_THROW(ReadShapeRecords(be, TSWFShapeBits{1, 0}, false, false), ESWFFormatError) << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ShapeRecordEdgeRun, ::testing::ValuesIn(kEdgeRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record class of a caller's own, counting its copies' destructions.
class TCountedEdgeRecord : public TSWFCopyOf<TCountedEdgeRecord, TSWFStraightEdgeRecord, TSWFShapeRecord> {
public:
    // Only the pointer to the counter is kept, so the counter must outlive the record and all of
    // its copies.
    explicit TCountedEdgeRecord(int& destroyed) : destroyed_(&destroyed) {}
    ~TCountedEdgeRecord() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST(ShapeRecordList, EveryRecordIsDestroyedOnceWhereverItLives)
{
    int destroyed = 0;
    {
        TSWFShapeRecordList list;
        list.push_back(std::make_unique<TCountedEdgeRecord>(destroyed));  // made by the caller
        list.emplace_back<TCountedEdgeRecord>(destroyed);                 // made in the list's blocks
        // A null entry is accepted and stays null in copies.
        list.push_back(nullptr);
        TSWFShapeRecordList copy(list);
        EXPECT_NE(dynamic_cast<TCountedEdgeRecord*>(copy[0].get()), nullptr) << "a copy keeps the class";
        EXPECT_NE(dynamic_cast<TCountedEdgeRecord*>(copy[1].get()), nullptr);
        EXPECT_FALSE(copy[2]);
        copy.clear();
        // Clearing the copy destroys its two copied records, giving 2.
        EXPECT_EQ(destroyed, 2);
        copy = list;
        // The assignment makes two more copies. Moving them into the list destroys the list's own
        // two, giving 4, and the end of the scope destroys the remaining two, giving 6.
        list = std::move(copy);
        EXPECT_EQ(destroyed, 4);
    }
    EXPECT_EQ(destroyed, 6);
}

TEST(ShapeRecordList, MovesAndSwapsKeepTheRecordsWhereTheyAre)
{
    TSWFShapeRecordList list = edgeRun(40);
    // The record addresses are taken to check that a move hands over the same objects rather than
    // copies.
    const TSWFShapeRecord* first = list.front().get();
    const TSWFShapeRecord* last = list.back().get();
    TSWFShapeRecordList moved(std::move(list));
    EXPECT_EQ(moved.front().get(), first);
    TSWFShapeRecordList other = edgeRun(1);
    // The swap exchanges contents, so `other` now holds the 40-edge run, down to its last record.
    std::swap(moved, other);
    EXPECT_EQ(other.back().get(), last);
    EXPECT_EQ(describeRecords(other), describeRecords(edgeRun(40)));
}

TEST(ShapeRecordList, AClearedListTakesNewRecordsInItsOldBlocks)
{
    // 400 edges fill several blocks before the clear. The 601 records added afterwards go beyond
    // them, and each must read back intact.
    TSWFShapeRecordList list = edgeRun(400);
    list.clear();
    EXPECT_TRUE(list.empty());
    auto& change = list.emplace_back<TSWFStyleChangeRecord>();
    change.NewFillStyles().push_back(std::make_unique<TSWFColorFill>());
    for (int i = 0; i < 600; ++i)
        list.emplace_back<TSWFCurvedEdgeRecord>(i, -i, 2 * i, 1);
    ASSERT_EQ(list.size(), 601u);
    const auto& curve = static_cast<const TSWFCurvedEdgeRecord&>(*list[600]);
    // The last curve has i = 599, so its control delta x is 599 and its anchor delta x is 2 * 599
    // = 1198.
    EXPECT_EQ(curve.ControlDeltaX, 599);
    EXPECT_EQ(curve.AnchorDeltaX, 1198);
    EXPECT_EQ(static_cast<const TSWFStyleChangeRecord&>(*list[0]).FindNewFillStyles()->size(), 1u);
}

} // namespace
