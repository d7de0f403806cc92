// The server list's entries and its scroll bar: how entries unlink and free themselves, the
// thumb's geometry, dragging it, and what the bar draws.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "browser/scrollbar.h"
#include "browser/serverentry.h"
#include "platform/screen.h"
#include "support/fakesdl.h"
#include "support/pictures.h"

namespace {

char* Text(const char* s)
{
    char* t = new char[std::strlen(s) + 1];
    std::strcpy(t, s);
    return t;
}

// A head and n entries linked after it; element 0 is the head.
std::vector<serverentry*> MakeList(int n)
{
    std::vector<serverentry*> list{new serverentry(nullptr)};
    for (int i = 0; i < n; i++) {
        serverentry* e = new serverentry(list.back());
        list.back()->next = e;
        list.push_back(e);
    }
    return list;
}

}

TEST(ServerEntry, StartsUnlinkedWithNothingSet)
{
    serverentry head(nullptr);
    serverentry e(&head);
    EXPECT_EQ(e.prev, &head);
    EXPECT_EQ(head.next, nullptr);
    EXPECT_EQ(e.next, nullptr);
    for (char* t : {e.text1, e.text2, e.name, e.shortName})
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(e.followers, 0);
    EXPECT_EQ(e.ping, 0);
}

TEST(ServerEntry, DeletingLinksTheNeighbours)
{
    // The only entry after the head.
    std::vector<serverentry*> one = MakeList(1);
    delete one[1];
    EXPECT_EQ(one[0]->next, nullptr);
    delete one[0];

    // One in the middle.
    std::vector<serverentry*> three = MakeList(3);
    delete three[2];
    EXPECT_EQ(three[1]->next, three[3]);
    EXPECT_EQ(three[3]->prev, three[1]);
    // One by one from the first after the head, taking each next first: the head stays.
    for (serverentry* e = three[0]->next; e != nullptr;) {
        serverentry* next = e->next;
        delete e;
        e = next;
    }
    EXPECT_EQ(three[0]->next, nullptr);
    delete three[0];

    // The head first, as the screen leaves: the first entry becomes the start.
    std::vector<serverentry*> two = MakeList(2);
    serverentry* first = two[0]->next;
    delete two[0];
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(first->next, two[2]);
    delete first;
    EXPECT_EQ(two[2]->prev, nullptr);
    delete two[2];
}

TEST(ServerEntry, FreesItsTexts)
{
    // The sanitizer build's leak check tells whether all four were freed.
    std::vector<serverentry*> list = MakeList(2);
    list[1]->text1 = Text("first");
    list[1]->text2 = Text("second");
    list[1]->name = Text("a.long.name.example.org");
    list[1]->shortName = Text("...example.org");
    list[2]->name = Text("127.0.0.1");
    list[1]->host = 0x0100007f;
    list[1]->port = 0x3412;
    const IPaddress a = list[1]->Address();
    EXPECT_EQ(a.host, 0x0100007fu);
    EXPECT_EQ(a.port, 0x3412);
    delete list[0];
    delete list[1];
    delete list[2];
}

namespace {

scrollbar ListBar(int rows, int position)
{
    scrollbar bar(753, 169, 304, 16, nullptr, nullptr, nullptr, nullptr);
    bar.SetCount(rows);
    bar.SetPosition(position);
    return bar;
}

class ScrollBarMouse : public ::testing::Test {
protected:
    void SetUp() override { fake::Mouse.on = true; }
    void TearDown() override { fake::Reset(); }

    void Pointer(int x, int y, bool held)
    {
        fake::Mouse.x = x;
        fake::Mouse.y = y;
        fake::Mouse.buttons = held ? SDL_BUTTON(1) : 0;
    }
};

}

TEST(ScrollBarGeometry, SinglePrecisionDivisionFirst)
{
    const struct {
        int rows, position;
        int offset, length, below;
    } cases[] = {
        {1, 0, 0, 304, 0},     {0, 0, 0, 304, 0},     {16, 0, 0, 304, 0},    {40, 10, 76, 121, 106},
        {40, 24, 182, 121, 0}, {17, 1, 17, 286, 0},   {76, 27, 107, 64, 132},
    };
    for (const auto& c : cases) {
        const scrollbar::geometry g = ListBar(c.rows, c.position).Geometry();
        EXPECT_EQ((std::vector<int>{g.offset, g.length, g.below}), (std::vector<int>{c.offset, c.length, c.below}))
            << c.rows << " rows at " << c.position;
    }
}

TEST_F(ScrollBarMouse, NewBarAndClampOfAPositionSetFromOutside)
{
    scrollbar fresh(753, 169, 304, 16, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fresh.position, 0);
    EXPECT_EQ(fresh.total, 1);
    Pointer(0, 0, false);
    EXPECT_EQ(fresh.Update(), 0);

    scrollbar bar = ListBar(40, 100);
    EXPECT_EQ(bar.Update(), 24);
    EXPECT_EQ(bar.position, 24);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Update(), 0);
    // Fewer rows than fit: always the top.
    scrollbar few = ListBar(5, 3);
    EXPECT_EQ(few.Update(), 0);
}

TEST_F(ScrollBarMouse, DragMovesByRowsFromWhereItBegan)
{
    // 40 rows at 10: the thumb covers y 245 to 366.
    const struct {
        int dy;
        int want;
    } moves[] = {{0, 10}, {7, 10}, {8, 11}, {16, 12}, {-7, 10}, {-8, 9},
                 {2000, 24}, {114, 24}, {113, 24}, {106, 23}, {-2000, 0}, {-76, 0}, {-69, 1}};
    scrollbar bar = ListBar(40, 10);
    Pointer(760, 300, true);
    ASSERT_EQ(bar.Update(), 10);
    ASSERT_EQ(bar.dragging, 1);
    for (const auto& m : moves) {
        // The pointer may leave the bar sideways while dragging.
        Pointer(m.dy % 2 == 0 ? 760 : 100, 300 + m.dy, true);
        EXPECT_EQ(bar.Update(), m.want) << "moved by " << m.dy;
    }
    // Released after a move: that step's position still counts, then the drag is over.
    Pointer(760, 308, false);
    EXPECT_EQ(bar.Update(), 11);
    EXPECT_EQ(bar.dragging, 0);
    Pointer(760, 400, false);
    EXPECT_EQ(bar.Update(), 11);
}

TEST_F(ScrollBarMouse, GrabsOnlyOnTheThumb)
{
    // 40 rows at 10: the thumb spans y 245 to 366 and x 753 to 773, all edges included.
    const struct {
        int x, y;
        bool grabs;
    } cases[] = {{753, 245, true},  {773, 366, true},  {752, 300, false}, {774, 300, false},
                 {760, 244, false}, {760, 367, false}, {760, 169, false}};
    for (const auto& c : cases) {
        scrollbar bar = ListBar(40, 10);
        Pointer(c.x, c.y, true);
        bar.Update();
        EXPECT_EQ(bar.dragging, c.grabs ? 1 : 0) << c.x << "," << c.y;
    }
    // Held elsewhere and moved onto the thumb: the drag starts there.
    scrollbar bar = ListBar(40, 10);
    Pointer(760, 200, true);
    bar.Update();
    Pointer(760, 250, true);
    bar.Update();
    EXPECT_EQ(bar.dragging, 1);
    EXPECT_EQ(bar.dragStartY, 250);
}

namespace {

// Which picture a pixel of the bar came from, and its row in that picture.
rgb Marked(Uint8 kind, int row)
{
    return rgb{kind, static_cast<Uint8>(row & 255), static_cast<Uint8>(row >> 8)};
}
const Uint8 fromBackground = 1, fromThumb = 2, fromTop = 3, fromBottom = 4, untouched = 5;

}

TEST(ScrollBarDraw, PartsAtTheirPlaces)
{
    SDL_Surface* background = MakeSurface(800, 600, [](int, int y) { return Marked(fromBackground, y); });
    SDL_Surface* thumb = MakeSurface(20, 320, [](int, int y) { return Marked(fromThumb, y); });
    SDL_Surface* top = MakeSurface(20, 4, [](int, int y) { return Marked(fromTop, y); });
    SDL_Surface* bottom = MakeSurface(20, 6, [](int, int y) { return Marked(fromBottom, y); });
    const struct {
        int rows, position;
        std::vector<std::pair<int, rgb>> column;  // y and what it shows
    } cases[] = {
        // 40 rows at 10: offset 76, length 121, 106 below from y 367.
        {40, 10, {{168, Marked(untouched, 0)}, {169, Marked(fromBackground, 169)}, {244, Marked(fromBackground, 244)},
                  {245, Marked(fromTop, 0)}, {248, Marked(fromTop, 3)}, {249, Marked(fromThumb, 80)},
                  {362, Marked(fromThumb, 193)}, {363, Marked(fromBottom, 0)}, {366, Marked(fromBottom, 3)},
                  {367, Marked(fromBackground, 367)}, {472, Marked(fromBackground, 472)},
                  {473, Marked(untouched, 0)}}},
        // Everything fits: the thumb fills the bar, nothing above or below.
        {3, 0, {{169, Marked(fromTop, 0)}, {173, Marked(fromThumb, 4)}, {469, Marked(fromThumb, 300)},
                {470, Marked(fromBottom, 0)}, {475, Marked(fromBottom, 5)}, {476, Marked(untouched, 0)}}},
    };
    for (const auto& c : cases) {
        FillSurface(Screen.GetSurface(), Marked(untouched, 0));
        scrollbar bar(753, 169, 304, 16, thumb, top, bottom, background);
        bar.SetCount(c.rows);
        bar.SetPosition(c.position);
        bar.Draw();
        for (const auto& [y, want] : c.column) {
            EXPECT_EQ(PixelAt(Screen.GetSurface(), 753, y), want) << c.rows << " rows, y " << y;
            EXPECT_EQ(PixelAt(Screen.GetSurface(), 772, y), want) << c.rows << " rows, y " << y;
        }
        EXPECT_EQ(PixelAt(Screen.GetSurface(), 752, 300), Marked(untouched, 0));
        EXPECT_EQ(PixelAt(Screen.GetSurface(), 773, 300), Marked(untouched, 0));
    }
    for (SDL_Surface* s : {background, thumb, top, bottom})
        SDL_FreeSurface(s);
}
