// Refresh against a scripted metaserver: the request, which datagrams count as answers, how an
// answer is read into entries and named, the status line, and the window of a second and a half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "browserfixture.h"
#include "platform/font.h"
#include "platform/net.h"
#include "platform/screen.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/listreading.h"
#include "support/pictures.h"

namespace {

// The addresses the lookup was asked for, and the names it gives: none unless set.
std::vector<IPaddress> looked;
std::string lookedUpName;
const char* StubLookup(const IPaddress* address)
{
    looked.push_back(*address);
    return lookedUpName.empty() ? nullptr : lookedUpName.c_str();
}

std::vector<serverentry*> Entries(serverentry* head)
{
    std::vector<serverentry*> list;
    for (serverentry* e = head->next; e != nullptr; e = e->next)
        list.push_back(e);
    return list;
}

std::string Dotted(Uint32 host)
{
    Uint8 a, b, c, d;
    net::SplitAddress(host, &a, &b, &c, &d);
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

class Refresh : public browsertest {
protected:
    void SetUp() override
    {
        browsertest::SetUp();
        head = new serverentry(nullptr);
        looked.clear();
        lookedUpName.clear();
    }
    void TearDown() override
    {
        metaserver::EmptyList(head);
        delete head;
        failPackets = false;
        browsertest::TearDown();
    }

    // One Refresh as the screen runs it, with stderr captured.
    void Query()
    {
        count = 0;
        start = fake::Clock.now;
        testing::internal::CaptureStderr();
        Menu.QueryMetaserver(head, &count);
        log = testing::internal::GetCapturedStderr();
    }

    // The metaserver answers with each datagram in turn once it has been asked, one every
    // 100 ms, the first from `from` (the metaserver itself when null).
    void AnswerWith(const std::vector<std::pair<peer*, std::string>>& datagrams)
    {
        for (size_t i = 0; i < datagrams.size(); i++)
            At(fake::Clock.now + 100 + 100 * static_cast<Uint32>(i), [this, i, datagrams] {
                peer* from = datagrams[i].first != nullptr ? datagrams[i].first : &Metaserver();
                SendToGame(*from, datagrams[i].second);
            });
    }

    serverentry* head = nullptr;
    int count = -5;
    Uint32 start = 0;
    std::string log;
};

}

TEST_F(Refresh, AsksAndListsTheAnswerInOrder)
{
    Metaserver();
    listentry a, b, c;
    a.port = 8550;
    b.port = 1;
    b.dedicated = 1;
    b.text1 = "with spaces 9";
    c.port = 65535;
    c.lightning = 1;
    c.followers = 1;
    c.minutes = 40;
    c.count = 7;
    AnswerWith({{nullptr, Answer({Entry(a), Entry(b), Entry(c)})}});
    fake::Flips.keep = true;
    Query();

    ASSERT_EQ(Metaserver().Receive(), 1);
    EXPECT_EQ(Metaserver().received[0].bytes, std::string("GIVELIST", 9));
    EXPECT_EQ(Metaserver().received[0].from.port, LoopbackAddressOf(NetSocket).port);
    EXPECT_NE(log.find("Asking for server list.\n"), std::string::npos) << log;

    ASSERT_EQ(count, 3);
    const std::vector<serverentry*> list = Entries(head);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->prev, head);
    EXPECT_EQ(list[1]->prev, list[0]);
    EXPECT_EQ(list[2]->prev, list[1]);
    const struct {
        Uint16 port;
        int dedicated, lightning, minutes, count, followers;
        const char* text1;
    } want[] = {{8550, 0, 0, 5, 2, 0, "one"}, {1, 1, 0, 5, 2, 0, "with spaces 9"}, {65535, 0, 1, 40, 7, 1, "one"}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Dotted(list[i]->host), "127.0.0.1");
        EXPECT_EQ(net::NetToHost16(list[i]->port), want[i].port);
        EXPECT_EQ(list[i]->dedicated, want[i].dedicated);
        EXPECT_EQ(list[i]->lightning, want[i].lightning);
        EXPECT_EQ(list[i]->minutes, want[i].minutes);
        EXPECT_EQ(list[i]->count, want[i].count);
        EXPECT_EQ(list[i]->followers, want[i].followers);
        EXPECT_STREQ(list[i]->text1, want[i].text1);
        EXPECT_STREQ(list[i]->text2, "two");
        EXPECT_STREQ(list[i]->name, "localhost");
        EXPECT_EQ(list[i]->shortName, nullptr);
        EXPECT_EQ(list[i]->ping, 0);
    }

    // Three flips: resolving, the cleared line, contacting; the line is restored at the end
    // without a flip.
    EXPECT_EQ(fake::Flips.count, 3);
    EXPECT_GE(fake::Clock.now - start, 1500u);
    SDL_Surface* background = Menu.networkBackground;
    SDL_Surface* shown = Screen.GetSurface();
    for (int x : {3, 10, 100, 400, 799})
        for (int y : {578, 585, 599})
            EXPECT_EQ(PixelAt(shown, x, y), PixelAt(background, x, y)) << x << "," << y;
}

TEST_F(Refresh, TakesOnlyLISTFromTheMetaserversAddressAndPort)
{
    listentry good;
    good.port = 1000;
    const std::string other = Answer({Entry(listentry()), Entry(listentry())});
    peer otherPort(MetaHost(), 0);
    peer otherHost(MetaHost() ^ 0x400000u, metaserver::port);
    const struct {
        const char* what;
        peer* from;
        std::string bytes;
        int count;
    } cases[] = {
        {"another port of the host", &otherPort, other, 1},
        {"another host from the port", &otherHost, other, 1},
        {"lower case", nullptr, "list " + other.substr(5), 1},
        {"no space after the word", nullptr, "LIST" + other.substr(5), 1},
        {"a longer word", nullptr, "LISTS " + other.substr(5), 1},
        {"the word alone", nullptr, std::string("LIST", 5), 0},
        {"the word then a space", nullptr, std::string("LIST ", 6), 0},
        {"a right answer", nullptr, other, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        metaserver::EmptyList(head);
        AnswerWith({{nullptr, Answer({Entry(good)})}, {c.from, c.bytes}});
        Query();
        ASSERT_EQ(count, c.count);
        if (c.count == 1) {
            EXPECT_EQ(net::NetToHost16(head->next->port), 1000);
        }
        EXPECT_EQ(static_cast<int>(Entries(head).size()), count);
    }
}

TEST_F(Refresh, EachAnswerBuildsTheListAnew)
{
    listentry first, second;
    second.port = 9000;
    AnswerWith({{nullptr, Answer({Entry(first), Entry(first), Entry(first)})}, {nullptr, Answer({Entry(second)})}});
    Query();
    ASSERT_EQ(count, 1);
    EXPECT_EQ(net::NetToHost16(head->next->port), 9000);
    EXPECT_EQ(head->next->next, nullptr);

    // A later Refresh that hears nothing empties the list.
    Query();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_GE(fake::Clock.now - start, 1500u);
}

TEST_F(Refresh, ReadsTheWordsOfAnEntry)
{
    metaserver::ReverseLookup = StubLookup;
    // Word lists by hand: the 0x01 parts follow the seventh word.
    const std::string soh(1, '\x01');
    const struct {
        std::string entry;
        const char* dotted;
        Uint16 port;
        int dedicated, lightning, minutes, count, followers;
        const char *text1, *text2;
    } cases[] = {
        {"513 1 0 1 2 3 4" + soh + "a" + soh + "b", "1.2.0.0", 256, 0, 1, 2, 3, 4, "a", "b"},
        {"16777343 256 1 0 0 0 0" + soh + "x y" + soh + "z", "127.0.0.1", 1, 1, 0, 0, 0, 0, "x y", "z"},
        {"16777343 65537 0 0 0 0 0", "127.0.0.1", 256, 0, 0, 0, 0, 0, nullptr, nullptr},
        // Missing words read -1: the address and port of all ones, the flags set.
        {"", "255.255.255.255", 65535, -1, -1, -1, -1, -1, nullptr, nullptr},
        {"16777343 26145 0 0 12" + soh + soh + "only two", "127.0.0.1", 8550, 0, 0, 12, -1, -1, nullptr, "only two"},
        {"16777343  x 7 -3 -- 9" + soh + "t", "127.0.0.1", 65535, -1, 7, -3, -1, 9, "t", nullptr},
        {"2130706433 0 0 0 0 0 0" + soh + "" + soh + "", "1.0.0.127", 0, 0, 0, 0, 0, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        looked.clear();
        const std::string answer = "LIST \x02" + c.entry + std::string("\x02", 1);
        int n = 0;
        // An empty entry ends the reading, so the one without words stands alone.
        const std::string bytes = c.entry.empty() ? std::string("LIST \x02 ", 8) : answer;
        ASSERT_EQ(metaserver::ReadAnswer(bytes.data(), static_cast<int>(bytes.size()), head, &n), 1);
        ASSERT_EQ(n, 1);
        serverentry* e = head->next;
        EXPECT_EQ(Dotted(e->host), c.dotted);
        EXPECT_EQ(net::NetToHost16(e->port), c.port);
        EXPECT_EQ(e->dedicated, c.dedicated);
        EXPECT_EQ(e->lightning, c.lightning);
        EXPECT_EQ(e->minutes, c.minutes);
        EXPECT_EQ(e->count, c.count);
        EXPECT_EQ(e->followers, c.followers);
        EXPECT_STREQ(e->text1, c.text1);
        EXPECT_STREQ(e->text2, c.text2);
        // No reverse name: the dotted address, whole.
        EXPECT_STREQ(e->name, c.dotted);
        EXPECT_EQ(e->shortName, nullptr);
        // The lookup was given the entry's own address and port.
        ASSERT_EQ(looked.size(), 1u);
        EXPECT_EQ(looked[0].host, e->host);
        EXPECT_EQ(looked[0].port, e->port);
    }
}

TEST_F(Refresh, StopsAtTheFirstEmptyPart)
{
    metaserver::ReverseLookup = StubLookup;
    const std::string e = Entry(listentry());
    const struct {
        std::string bytes;
        int count;
    } cases[] = {
        {"LIST \x02" + e + "\x02" + e + std::string("\x02\x02", 2) + e + std::string("\0", 1), 2},
        {"LIST \x02" + e + "\x02", 1},
        {"LIST anything at all\x02" + e, 1},
        {std::string("LIST \x02\x02", 7) + e, 0},
        // Only the bytes received count, and only up to the first NUL.
        {"LIST \x02" + e + std::string("\0\x02", 2) + e, 1},
    };
    for (const auto& c : cases) {
        int n = -1;
        ASSERT_EQ(metaserver::ReadAnswer(c.bytes.data(), static_cast<int>(c.bytes.size()), head, &n), 1);
        EXPECT_EQ(n, c.count) << c.bytes;
        EXPECT_EQ(static_cast<int>(Entries(head).size()), c.count);
    }
    // A length that stops inside the text.
    const std::string cut = "LIST \x02" + e + "\x02" + e;
    int n = -1;
    ASSERT_EQ(metaserver::ReadAnswer(cut.data(), static_cast<int>(cut.size()) - 2, head, &n), 1);
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(head->next->next->text2, "t");
    EXPECT_EQ(metaserver::ReadAnswer("LIS", 3, head, &n), 0);
    EXPECT_EQ(n, 2);
}

namespace {

// Names by the address's last byte: none, a short one, and one wider than the name column.
const char* LookupByAddress(const IPaddress* address)
{
    looked.push_back(*address);
    static std::string name;
    switch ((address->host >> 24) % 3) {
    case 0:
        return nullptr;
    case 1:
        name = "game.example.org";
        break;
    default:
        name = std::string(40, 'W') + std::to_string(address->port);
        break;
    }
    return name.c_str();
}

// Answers whose parts end in every way: empty parts, separators first and last, a NUL inside,
// texts and words of every kind, and a long answer of the smallest parts.
std::vector<std::string> TrickyAnswers()
{
    const std::string e = Entry(listentry());
    listentry other;
    other.ip = "10.1.2.3";
    other.port = 1;
    other.text1 = "with spaces and -7 in it";
    other.text2 = "";
    const std::string o = Entry(other);
    const std::string stx(1, '\x02'), soh(1, '\x01'), nul(1, '\0');
    std::vector<std::string> answers = {
        "LIST", "LIST ", "LIST " + stx, "LIST " + stx + stx + e, "LIST " + stx + e + stx + stx + e,
        "LIST " + stx + e + stx, "LIST " + stx + e, "LIST header words" + stx + e + stx + o + stx + e,
        "LIST" + stx + e, "list " + stx + e, stx + e, " LIST " + stx + e,
        "LIST " + stx + e + nul + stx + o, "LIST " + stx + o + stx + soh + stx + soh + soh + stx + " " + stx + "-",
        "LIST " + stx + "1 2 3 4 5 6 7 8 9" + soh + "a" + soh + "b" + soh + "c" + stx + "x" + stx + "--5 -6",
        "LIST " + stx + "4294967297 65537 -0 00 --1 99999999999" + soh + soh + soh,
    };
    // Thousands of one-byte parts (the part-by-part reading takes seconds for a whole datagram
    // of them), cut inside the separator of the last.
    std::string tiny = "LIST ";
    while (tiny.size() < 6000)
        tiny += tiny.size() % 4 == 1 ? stx + "7" : stx + "a";
    answers.push_back(tiny.substr(0, 6000));
    // Random ones, mostly answers, from the bytes that matter to the reading.
    std::mt19937 random(20);
    const std::string bytes = std::string("\x01\x02\x02\x02   --0123456789aZ", 20) + nul;
    for (int i = 0; i < 2000; i++) {
        std::string a = random() % 4 != 0 ? "LIST " : "";
        const int length = static_cast<int>(random() % 90);
        for (int k = 0; k < length; k++)
            a += bytes[random() % bytes.size()];
        answers.push_back(a);
    }
    return answers;
}

}

// The one walk along the answer reads exactly what splitting it again from its start for every
// part reads, entry by entry: the same lists, counts, lookups in the same order, and the same
// lists left alone by what is no answer.
TEST_F(Refresh, ReadsInOneWalkWhatPartByPartReads)
{
    metaserver::ReverseLookup = LookupByAddress;
    serverentry* reference = new serverentry(nullptr);
    int n = -1, referenceN = -1;
    for (const std::string& answer : TrickyAnswers()) {
        // Every length of the short ones, so that each part is also cut at each of its bytes.
        const int size = static_cast<int>(answer.size());
        for (int length = size > 100 ? size : 0; length <= size; length++) {
            // Written out only for a failure.
            const auto input = [&] { return testing::PrintToString(answer.substr(0, std::min(length, 120))); };
            looked.clear();
            const int read = metaserver::ReadAnswer(answer.data(), length, head, &n);
            const std::vector<IPaddress> lookups = looked;
            looked.clear();
            const int referenceRead = ReadAnswerPartByPart(answer.data(), length, reference, &referenceN);
            ASSERT_EQ(read, referenceRead) << input();
            ASSERT_EQ(ListDifference(head, n, reference, referenceN), "") << input();
            ASSERT_EQ(lookups.size(), looked.size()) << input();
            for (size_t i = 0; i < lookups.size(); i++) {
                ASSERT_EQ(lookups[i].host, looked[i].host) << "lookup " << i << " of " << input();
                ASSERT_EQ(lookups[i].port, looked[i].port) << "lookup " << i << " of " << input();
            }
            if (size == 6000) {
                ASSERT_EQ(n, 2997);
            }
        }
    }
    metaserver::EmptyList(reference);
    delete reference;
}

TEST_F(Refresh, ReadsALongAnswerAsItsFirst64000Bytes)
{
    metaserver::ReverseLookup = StubLookup;
    listentry big, cut;
    big.text1 = std::string(60000, 'x');
    cut.text1 = std::string(5000, 'y');
    const std::string answer = Answer({Entry(big), Entry(cut)});
    ASSERT_GT(answer.size(), 64000u);
    const size_t cutStart = answer.find('y');
    AnswerWith({{nullptr, answer}});
    Query();
    ASSERT_EQ(count, 2);
    serverentry* last = head->next->next;
    EXPECT_EQ(std::strlen(last->text1), 64000 - cutStart);
    EXPECT_EQ(last->text2, nullptr);
}

TEST_F(Refresh, ShortensOnlyNamesWiderThanTheColumn)
{
    metaserver::ReverseLookup = StubLookup;
    // Advances of 10 for 'a', 11 for 'b' and 300 for 'w' in the chat font.
    ChatFont.spacing = 1;
    ChatFont.glyphs['a' - font::firstCode].width = 9;
    ChatFont.glyphs['b' - font::firstCode].width = 10;
    ChatFont.glyphs['w' - font::firstCode].width = 299;
    const std::string a26(26, 'a');
    const struct {
        std::string name;
        const char* shortName;
    } cases[] = {
        {a26 + "a", nullptr},                                        // 270 pixels
        {a26 + "b", "...aaaaaaaaaaaaaaaaaaaaaaaab"},                  // 271: 24 a and b make 251
        {"b" + a26, "...aaaaaaaaaaaaaaaaaaaaaaaaaa"},                 // the end of 26 a is exactly 260
        {"ww", "...w"},                                               // no end fits: the last letter stays
    };
    for (const auto& c : cases) {
        lookedUpName = c.name;
        const std::string bytes = Answer({Entry(listentry())});
        int n = 0;
        ASSERT_EQ(metaserver::ReadAnswer(bytes.data(), static_cast<int>(bytes.size()), head, &n), 1);
        EXPECT_STREQ(head->next->name, c.name.c_str());
        EXPECT_STREQ(head->next->shortName, c.shortName) << c.name;
    }
}

TEST_F(Refresh, AHostThatDoesNotResolve)
{
    // All digits and dots but no address: refused by the resolver without asking anyone.
    metaserver::Host = "999.999.999.999";
    Metaserver();
    fake::Flips.keep = true;
    Query();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(StatusTimer, 300);
    EXPECT_EQ(log.find("Asking for server list."), std::string::npos);
    EXPECT_EQ(Metaserver().Receive(50), 0);
    // Resolving, then the message: both flipped, the message left standing.
    ASSERT_EQ(fake::Flips.count, 2);
    const diffarea d = Difference(Screen.GetSurface(), fake::Flips.frames[0], fake::Flips.frames[1]);
    EXPECT_GT(d.count, 0);
    EXPECT_GE(d.top, 578);
    EXPECT_EQ(fake::Flips.frames[1], Snapshot(Screen.GetSurface()));
}

TEST_F(Refresh, WithoutAPacketTheWindowStillRuns)
{
    failPackets = true;
    AnswerWith({{nullptr, Answer({Entry(listentry())})}});
    Query();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_GE(fake::Clock.now - start, 1500u);
    EXPECT_LT(fake::Clock.now - start, 1600u);
}

TEST_F(Refresh, TheWindowLastsAcrossTheTickCounterWrapping)
{
    fake::Clock.now = 0xffffffffu - 500;
    AnswerWith({{nullptr, Answer({Entry(listentry()), Entry(listentry())})}});
    // Sent 1000 ms into the window, after the counter has wrapped.
    At(0xffffffffu - 500 + 1000, [this] { SendToGame(Metaserver(), Answer({Entry(listentry())})); });
    Query();
    EXPECT_EQ(count, 1);
    EXPECT_GE(fake::Clock.now - start, 1500u);
    EXPECT_LT(fake::Clock.now - start, 1600u);
}
