// The block shape table and its look-ups, checked against the shapes drawn as X and . rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/shapes.h"

namespace {

struct shaperows {
    int type;
    int rotation;
    const char* rows[4];
};

// Each shape as rows 0 to 3 from the top, columns 0 to 3 from the left; X is a filled cell.
const shaperows drawnShapes[] = {
    {1, 0, {"....", "XXX.", ".X..", "...."}},
    {1, 1, {".X..", "XX..", ".X..", "...."}},
    {1, 2, {".X..", "XXX.", "....", "...."}},
    {1, 3, {".X..", ".XX.", ".X..", "...."}},
    {2, 0, {".X..", "XX..", "X...", "...."}},
    {2, 1, {"....", "XX..", ".XX.", "...."}},
    {2, 2, {".X..", "XX..", "X...", "...."}},
    {2, 3, {"....", "XX..", ".XX.", "...."}},
    {3, 0, {"X...", "XX..", ".X..", "...."}},
    {3, 1, {"....", ".XX.", "XX..", "...."}},
    {3, 2, {"X...", "XX..", ".X..", "...."}},
    {3, 3, {"....", ".XX.", "XX..", "...."}},
    {4, 0, {"XX..", ".X..", ".X..", "...."}},
    {4, 1, {"..X.", "XXX.", "....", "...."}},
    {4, 2, {".X..", ".X..", ".XX.", "...."}},
    {4, 3, {"....", "XXX.", "X...", "...."}},
    {5, 0, {".XX.", ".X..", ".X..", "...."}},
    {5, 1, {"....", "XXX.", "..X.", "...."}},
    {5, 2, {".X..", ".X..", "XX..", "...."}},
    {5, 3, {"X...", "XXX.", "....", "...."}},
    {6, 0, {".X..", ".X..", ".X..", ".X.."}},
    {6, 1, {"....", "XXXX", "....", "...."}},
    {6, 2, {".X..", ".X..", ".X..", ".X.."}},
    {6, 3, {"....", "XXXX", "....", "...."}},
    {7, 0, {"....", ".XX.", ".XX.", "...."}},
    {7, 1, {"....", ".XX.", ".XX.", "...."}},
    {7, 2, {"....", ".XX.", ".XX.", "...."}},
    {7, 3, {"....", ".XX.", ".XX.", "...."}},
};

}

TEST(ShapeTable, EveryByteMatchesTheDrawnShapes)
{
    ASSERT_EQ(sizeof drawnShapes / sizeof drawnShapes[0], 28u);
    for (const shaperows& s : drawnShapes) {
        int filled = 0;
        for (int r = 0; r < 4; r++) {
            for (int c = 0; c < 4; c++) {
                const int expected = s.rows[r][c] == 'X' ? s.type : 0;
                filled += expected != 0;
                const int index = (s.type - 1) * 64 + s.rotation * 16 + r * 4 + c;
                EXPECT_EQ(shapes::shapetable[index], expected)
                    << "type " << s.type << " rotation " << s.rotation << " row " << r << " column " << c;
                EXPECT_EQ(shapes::Value(s.type - 1, s.rotation, c, r), expected);
                EXPECT_EQ(shapes::Cell(s.type - 1, s.rotation, c, r), expected != 0 ? 1 : 0);
            }
        }
        EXPECT_EQ(filled, 4) << "type " << s.type << " rotation " << s.rotation;
    }
}

TEST(ShapeTable, LookUpsOutsideTheTableGiveZero)
{
    // Each argument just outside its range, with the others pointing at a filled cell
    // (type 6, rotation 0 fills column 1 in every row).
    const struct {
        int typeIndex, rotation, column, row;
    } cases[] = {
        {5, 0, 1, 0},   // inside: filled
        {-1, 0, 1, 0},  {7, 0, 1, 0},  {6, 4, 1, 0},  {5, -1, 1, 0}, {5, 4, 1, 0},
        {5, 0, -1, 0},  {5, 0, 4, 0},  {5, 0, 1, -1}, {5, 0, 1, 4},  {5, 0, 1, 2147483647},
        {-2147483647 - 1, 0, 1, 0},
    };
    EXPECT_EQ(shapes::Value(5, 0, 1, 0), 6);
    for (size_t i = 1; i < sizeof cases / sizeof cases[0]; i++) {
        EXPECT_EQ(shapes::Value(cases[i].typeIndex, cases[i].rotation, cases[i].column, cases[i].row), 0) << i;
        EXPECT_EQ(shapes::Cell(cases[i].typeIndex, cases[i].rotation, cases[i].column, cases[i].row), 0) << i;
    }
}

// A row or column just past the 4 by 4 grid must not read on into the bytes that follow it in
// the table. Each probe is placed where such an overrun would land on a filled byte, or beyond
// the last byte of the table.
TEST(ShapeTable, LookUpsPastTheGridDoNotReadTheNextBytes)
{
    const struct {
        int typeIndex, rotation, column, row;
        int overrunByte;  // where row * 4 + column would read
    } cases[] = {
        {0, 0, 1, 4, 17},   // row 4 of the T's rotation 0: column 1 of the next rotation's row 0
        {0, 0, 4, 0, 4},    // column 4 of row 0: column 0 of row 1
        {0, 3, 1, 4, 65},   // row 4 of the T's last rotation: the next type's first rotation
        {6, 3, 1, 4, 449},  // row 4 of the last shape: past the end of the table
        {6, 3, 4, 3, 448},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeIndex << "/" << c.rotation << " at " << c.column << "," << c.row);
        if (c.overrunByte < shapes::tableSize) {
            ASSERT_NE(shapes::shapetable[c.overrunByte], 0) << "the probe must sit before a filled byte";
        }
        EXPECT_EQ(shapes::Value(c.typeIndex, c.rotation, c.column, c.row), 0);
        EXPECT_EQ(shapes::Cell(c.typeIndex, c.rotation, c.column, c.row), 0);
    }
}

TEST(ShapeTable, Extents)
{
    const struct {
        int type, rotation;
        int firstColumn, lastColumn, firstRow, lastRow;
    } cases[] = {
        {1, 0, 0, 2, 1, 2},
        {6, 1, 0, 3, 1, 1},
        {6, 0, 1, 1, 0, 3},
        {7, 0, 1, 2, 1, 2},
        {7, 1, 1, 2, 1, 2},
        {7, 2, 1, 2, 1, 2},
        {7, 3, 1, 2, 1, 2},
        {4, 0, 0, 1, 0, 2},  // first row found in column 0, last column found in row 1
        {5, 1, 0, 2, 1, 2},  // last row found only in column 2
        {3, 1, 0, 2, 1, 2},  // first column found only in row 2
        {0, 0, -1, -1, -1, -1},
        {8, 0, -1, -1, -1, -1},
        {1, 4, -1, -1, -1, -1},
        {1, -1, -1, -1, -1, -1},
        {-1, 0, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rotation " << c.rotation);
        EXPECT_EQ(shapes::FirstColumn(c.type, c.rotation), c.firstColumn);
        EXPECT_EQ(shapes::LastColumn(c.type, c.rotation), c.lastColumn);
        EXPECT_EQ(shapes::FirstRow(c.type, c.rotation), c.firstRow);
        EXPECT_EQ(shapes::LastRow(c.type, c.rotation), c.lastRow);
    }
}

TEST(ShapeTable, ExtentsAgreeWithTheDrawnShapes)
{
    for (const shaperows& s : drawnShapes) {
        int firstColumn = 4, lastColumn = -1, firstRow = 4, lastRow = -1;
        for (int r = 0; r < 4; r++) {
            for (int c = 0; c < 4; c++) {
                if (s.rows[r][c] != 'X')
                    continue;
                firstColumn = std::min(firstColumn, c);
                lastColumn = std::max(lastColumn, c);
                firstRow = std::min(firstRow, r);
                lastRow = std::max(lastRow, r);
            }
        }
        SCOPED_TRACE(testing::Message() << "type " << s.type << " rotation " << s.rotation);
        EXPECT_EQ(shapes::FirstColumn(s.type, s.rotation), firstColumn);
        EXPECT_EQ(shapes::LastColumn(s.type, s.rotation), lastColumn);
        EXPECT_EQ(shapes::FirstRow(s.type, s.rotation), firstRow);
        EXPECT_EQ(shapes::LastRow(s.type, s.rotation), lastRow);
    }
}

TEST(ShapeTable, Centres)
{
    const struct {
        int type, rotation, centerX, centerY;
    } cases[] = {
        {6, 1, 28, 19},  // four columns wide: 57 / 2 truncated
        {1, 0, 19, 28},
        {6, 0, 19, 28},
        {7, 2, 28, 28},
        {4, 0, 9, 19},   // two columns: 19 / 2 truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shapes::CenterX(c.type, c.rotation), c.centerX) << c.type << "/" << c.rotation;
        EXPECT_EQ(shapes::CenterY(c.type, c.rotation), c.centerY) << c.type << "/" << c.rotation;
    }
}
