// The state lines of a game server, as both clients apply them to their records: what each line
// changes, which sounds and diagnostic lines follow, what is answered, and the lines that carry
// values the records cannot hold, which change nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/block.h"
#include "model/chatline.h"
#include "visitfixture.h"

namespace {

using strings = std::vector<std::string>;

template <typename record>
constexpr bool spectator()
{
    return std::is_same<record, follower>::value;
}

void DescribeSide(std::ostringstream& o, const char* name, player& p)
{
    o << name << ": slots";
    for (int i = 0; i < 5; i++)
        o << ' ' << int(p.slots[i]);
    o << " selection " << int(p.selection) << " canShoot " << int(p.canShoot) << " newGame " << p.newGame
      << " score " << p.score << " lines " << p.lines << " ping " << p.ping << " nick '" << p.nick << "'\n";
    for (int i = 0; i < 5; i++) {
        block* b = p.blocks[i];
        o << name << " block " << i << ": ";
        if (b == nullptr)
            o << "none\n";
        else
            o << (b->visible ? "shown" : "hidden") << " at " << b->x << ',' << b->y << " type " << b->type
              << " rotation " << b->rotation << '\n';
    }
}

// Everything of a record that a line may change, one item a line, for comparing two records.
template <typename record>
std::string Describe(record& r)
{
    std::ostringstream o;
    DescribeSide(o, "you", r.you);
    DescribeSide(o, "enemy", r.enemy);
    o << "board cells not empty:";
    for (int k = 0; k < boardBytes; k++)
        if (r.board[k] != 0)
            o << ' ' << k << '=' << int(r.board[k]);
    o << '\n';
    o << "winner " << r.winner << " alone " << int(r.alone) << " aloneSince " << r.aloneSince << " lastPing "
      << r.lastPing << " quit " << int(r.quit) << '\n';
    o << "timeLeft " << r.timeLeft << " rate " << r.rate << " timerVisible " << int(r.timerVisible) << '\n';
    o << "dirty: chat " << int(r.chatDirty) << " ping " << int(r.pingDirty) << " slots " << int(r.slotsDirty)
      << " score " << int(r.scoreDirty) << " board " << int(r.boardDirty) << " names " << int(r.namesDirty) << '\n';
    int k = 0;
    for (chatline* c = r.chatHead; c != nullptr; c = c->next, k++)
        o << "chat " << k << ": '" << c->text << "'\n";
    return o.str();
}

template <typename record>
struct linecase {
    std::string line;
    std::function<void(record&)> change;  // what the line should do to the record
    strings sounds = {};
    std::string err = "";
    strings sent = {};
    std::function<void(record&)> before = nullptr;  // a state to start from, beyond the settled match
};

template <typename record>
using edit = std::function<void(record&)>;

template <typename record>
std::vector<linecase<record>> Cases()
{
    const std::string board392 = std::string(391, '0') + "7";
    const std::string longChat(511, 'c');
    const edit<record> nothing = [](record&) {};
    const edit<record> waiting = [](record& r) { r.alone = 1; };
    const edit<record> knownPing = [](record& r) { r.you.ping = 200; };
    const Uint32 now = visitStart;
    std::vector<linecase<record>> cases = {
        {"YOURBLOCKDELETED 2", [](record& r) { r.you.blocks[2]->visible = 0; r.boardDirty = 1; }, {}, "", {},
         [](record& r) { r.you.blocks[2]->visible = 1; }},
        {"ENEMYBLOCKDELETED 4 99", [](record& r) { r.enemy.blocks[4]->visible = 0; r.boardDirty = 1; }, {}, "", {},
         [](record& r) { r.enemy.blocks[4]->visible = 1; }},
        {"BLOCKMAP " + board392, [](record& r) { r.board[391] = 7; r.boardDirty = 1; }},
        {"BLOCKMAP " + std::string(392, '1') + "99999999",
         [](record& r) { std::memset(r.board, 1, sizeof r.board); r.boardDirty = 1; }},
        // Each character less '0', as a byte.
        {"BLOCKMAP /" + std::string(390, '0') + "\xff",
         [](record& r) { r.board[0] = 255; r.board[391] = 0xcf; r.boardDirty = 1; }},
        {"YOURSLOTS 1 2 3 4 5 7 6",
         [](record& r) { const Uint8 s[] = {1, 2, 6, 4, 5}; std::memcpy(r.you.slots, s, 5); r.you.selection = 2; r.slotsDirty = 1; }},
        {"ENEMYSLOTS 0 0 0 0 7 -1 3", [](record& r) { r.enemy.slots[4] = 7; r.enemy.slots[0] = 3; r.enemy.selection = 0; r.slotsDirty = 1; }},
        {"PING 42", [=](record& r) { r.lastPing = now; r.pingDirty = 1; }, {}, "", {"PONG 42"},
         [](record& r) { r.lastPing = 0; }},
        {"PING", [=](record& r) { r.lastPing = now; r.pingDirty = 1; }, {}, "", {"PONG -1"}, [](record& r) { r.lastPing = 0; }},
        {"PING -7", [=](record& r) { r.lastPing = now; r.pingDirty = 1; }, {}, "", {"PONG -7"}, [](record& r) { r.lastPing = 0; }},
        {"PING 99999999999", [=](record& r) { r.lastPing = now; r.pingDirty = 1; }, {}, "", {"PONG 1215752191"},
         [](record& r) { r.lastPing = 0; }},
        {"YOURBLOCK 1 3 4 2 1", [](record& r) { *r.you.blocks[1] = block(3, 4, 2, r.board); r.you.blocks[1]->rotation = 1; }},
        // The I block lying in row 1 of its grid reaches column 13 from column 10.
        {"ENEMYBLOCK 0 10 0 6 1", [](record& r) { *r.enemy.blocks[0] = block(10, 0, 6, r.board); r.enemy.blocks[0]->rotation = 1; }},
        // A negative rotation is shown as 3; the grid may stand off the board where it is empty.
        {"YOURBLOCK 4 -1 24 1 -5", [](record& r) { *r.you.blocks[4] = block(-1, 24, 1, r.board); r.you.blocks[4]->rotation = -5; }},
        // Filled cells on the last column and row, on the first column, and on the top row.
        {"YOURBLOCK 2 -1 24 6 0", [](record& r) { *r.you.blocks[2] = block(-1, 24, 6, r.board); r.you.blocks[2]->rotation = 0; }},
        {"ENEMYBLOCK 3 10 -1 6 1", [](record& r) { *r.enemy.blocks[3] = block(10, -1, 6, r.board); r.enemy.blocks[3]->rotation = 1; }},
        {"YOUNOSHOOT", [](record& r) { r.you.canShoot = 0; }},
        {"ENEMYNOSHOOT", [](record& r) { r.enemy.canShoot = 0; }},
        {"YOUCANSHOOT", [](record& r) { r.you.canShoot = 1; }, {}, "", {}, [](record& r) { r.you.canShoot = 0; }},
        {"ENEMYCANSHOOT", [](record& r) { r.enemy.canShoot = 1; }, {}, "", {}, [](record& r) { r.enemy.canShoot = 0; }},
        {"YOUNEWGAME", [](record& r) { r.you.newGame = 1; }},
        {"ENEMYNEWGAME", [](record& r) { r.enemy.newGame = 1; }},
        {"YOUNONEWGAME", [](record& r) { r.you.newGame = 0; }, {}, "", {}, [](record& r) { r.you.newGame = 1; }},
        {"ENEMYNONEWGAME", [](record& r) { r.enemy.newGame = 0; }, {}, "", {}, [](record& r) { r.enemy.newGame = 1; }},
        {"CHAT hello  there", [](record& r) { r.chatTail->SetText("hello  there"); r.chatDirty = 1; }, {}, "CHAT: hello  there\n"},
        {"CHAT " + longChat, [=](record& r) { r.chatTail->SetText(longChat.c_str()); r.chatDirty = 1; }, {},
         "CHAT: " + longChat + "\n"},
        // The history keeps the text as received; the diagnostic line shows control bytes escaped.
        {"CHAT a\x1b[2Jb\x01", [](record& r) { r.chatTail->SetText("a\x1b[2Jb\x01"); r.chatDirty = 1; }, {},
         "CHAT: a\\x1b[2Jb\\x01\n"},
        // 0x1f is the last byte escaped; a space and the letter codes from 127 on are written as they are.
        {"CHAT \x1f \x7f\x84", [](record& r) { r.chatTail->SetText("\x1f \x7f\x84"); r.chatDirty = 1; }, {},
         "CHAT: \\x1f \x7f\x84\n"},
        {"YOURSCORE 120", [](record& r) { r.you.score = 120; r.scoreDirty = 1; }},
        {"ENEMYSCORE x", [](record& r) { r.enemy.score = -1; r.scoreDirty = 1; }},
        {"YOURLINES 3", [](record& r) { r.you.lines = 3; r.scoreDirty = 1; }, {"fossil"}, "", {},
         [](record& r) { r.you.lines = 2; }},
        {"ENEMYLINES 2", [](record& r) { r.enemy.lines = 2; r.scoreDirty = 1; }, {}, "", {}, [](record& r) { r.enemy.lines = 2; }},
        {"ENEMYLINES 1", [](record& r) { r.enemy.lines = 1; r.scoreDirty = 1; }, {}, "", {}, [](record& r) { r.enemy.lines = 2; }},
        {"YOURLINES 5", [](record& r) { r.you.lines = 5; r.scoreDirty = 1; }, {}, "", {}, waiting},
        {"PINGTIME 35 80", [](record& r) { r.you.ping = 35; r.enemy.ping = 80; }},
        {"TIMELEFT 600 1", [](record& r) { r.timeLeft = 590; r.rate = 1; r.timerVisible = 1; }, {}, "", {},
         [](record& r) { r.you.ping = 200; r.timerVisible = 0; }},
        {"TIMELEFT 600 1", [](record& r) { r.timeLeft = 600; r.rate = 1; }},
        // The ping is taken as an unsigned number, and the difference never wraps.
        {"TIMELEFT 600 0", [](record& r) { r.timeLeft = 600 - 214748364; r.rate = 0; }, {}, "", {},
         [](record& r) { r.you.ping = -1; }},
        {"TIMELEFT -2147483640 2", [](record& r) { r.timeLeft = INT32_MIN; r.rate = 2; }, {}, "", {}, knownPing},
        {"NEWGAME", [](record& r) { r.winner = -1; }, {}, "", {}, [](record& r) { r.winner = 3; }},
        {"YOUWON", [](record& r) { r.winner = 1; }, {"win"}},
        {"YOUWON", [](record& r) { r.winner = 1; }, {"win"}, "", {}, [](record& r) { r.winner = 3; }},
        {"YOUWON", [](record& r) { r.winner = 1; }, {}, "", {}, [](record& r) { r.winner = 1; }},
        {"YOULOST", [](record& r) { r.winner = 2; }, {"lose"}, "", {}, [](record& r) { r.winner = -1; }},
        {"YOULOST", [](record& r) { r.winner = 2; }, {}, "", {}, waiting},
        {"YOUAREALONE", [=](record& r) { r.alone = 1; r.aloneSince = now; }, {}, "", {}, [](record& r) { r.aloneSince = 0; }},
        // The opponent arrives: everything is flagged for redrawing.
        {"YOUARETWO",
         [](record& r) { r.alone = 0; r.pingDirty = r.slotsDirty = r.scoreDirty = r.boardDirty = r.chatDirty = 1; }, {},
         "", {}, [=](record& r) { r.alone = 1; r.aloneSince = now - 3000; }},
        {"YOUARETWO",
         [](record& r) { r.alone = 0; r.aloneSince = 0; r.pingDirty = r.slotsDirty = r.scoreDirty = r.boardDirty = r.chatDirty = 1; },
         {"notAlone"}, "", {}, [=](record& r) { r.alone = 1; r.aloneSince = now - 3001; }},
        // A waiting time of 0 stands for "already greeted": no sound, however long ago that was.
        {"YOUARETWO",
         [](record& r) { r.alone = 0; r.pingDirty = r.slotsDirty = r.scoreDirty = r.boardDirty = r.chatDirty = 1; }, {},
         "", {}, [](record& r) { r.alone = 1; r.aloneSince = 0; }},
        {"YOUARETWO", nothing},
        {"ENEMYNICK Bob", [](record& r) { r.enemy.SetNick("Bob"); r.namesDirty = 1; }, {}, "Set enemy nick to 'Bob'\n"},
        {"ENEMYNICK " + std::string(21, 'n'), [](record& r) { r.namesDirty = 1; }, {},
         "Set enemy nick to '" + std::string(21, 'n') + "'\n"},
        {"ENEMYNICK", [](record& r) { r.namesDirty = 1; }},
        {"ENEMYNICK  Bob", [](record& r) { r.namesDirty = 1; }},
        {"ENEMYNICK B\x07ob x", [](record& r) { r.enemy.SetNick("B\x07ob"); r.namesDirty = 1; }, {}, "Set enemy nick to 'B\\x07ob'\n"},
        {"EVENT 1", [](record& r) { r.slotsDirty = 1; }, {"launch"}},
        {"EVENT 0", [](record& r) { r.slotsDirty = 1; }, {}, "", {}, waiting},
        {"EVENT 2", nothing, {}, "Can't play sound for event 2: no such event\n"},
        {"EVENT", nothing, {}, "Can't play sound for event -1: no such event\n"},
        // Lines with no keyword the clients know change nothing.
        {"PINGTIME", [](record& r) { r.you.ping = -1; r.enemy.ping = -1; }},
        {"ping 5", nothing},
        {"PONG 5", nothing},
        {"", nothing},
        {" PING 5", nothing},
    };

    // The lines only a spectator is sent; the match client ignores them.
    const std::vector<linecase<record>> spectatorOnly = {
        {"YOURNICK Carol", [](record& r) { r.you.SetNick("Carol"); r.namesDirty = 1; }, {}, "Set player nick to 'Carol'\n"},
        {"YOURNICK " + std::string(21, 'n'), [](record& r) { r.namesDirty = 1; }, {},
         "Set player nick to '" + std::string(21, 'n') + "'\n"},
        {"YOURNICK", nothing},
        {"YOURNICK \x02", [](record& r) { r.you.SetNick("\x02"); r.namesDirty = 1; }, {}, "Set player nick to '\\x02'\n"},
        {"YOUARENONE", [](record& r) { r.quit = 1; }, {}, "Don't want to follow zero players. Disconnecting.\n"},
        {"PLAYSOUND 0", nothing, {"browseClick"}},
        {"PLAYSOUND 1", nothing, {"rotate"}},
        {"PLAYSOUND 2", nothing, {"select"}, "", {}, waiting},
        {"PLAYSOUND 3", nothing, {}, "Can't play sound for event 3: no such event\n"},
    };
    for (linecase<record> c : spectatorOnly) {
        if (!spectator<record>()) {
            c.change = nothing;
            c.sounds.clear();
            c.err.clear();
        }
        cases.push_back(c);
    }
    return cases;
}

template <typename record>
class ServerLines : public visitfixture<record> {
protected:
    // A match under way, as it stands after a frame: no area waits to be redrawn.
    void Settle(record& rec)
    {
        rec.chatDirty = rec.pingDirty = rec.slotsDirty = rec.scoreDirty = rec.boardDirty = rec.namesDirty = 0;
        rec.enemy.SetNick("Enemy");
        rec.you.lines = 2;
        rec.enemy.lines = 2;
        rec.rate = 5;
        rec.timeLeft = 1234;
    }

    // A record with its screen open and a match under way, settled as after a frame. Its fonts
    // stay unloaded: no line draws text.
    std::unique_ptr<record> Prepared()
    {
        auto e = std::make_unique<record>();
        e->settings = &this->options;
        e->server = this->server.address;
        ::testing::internal::CaptureStderr();
        visit::Open(*e);
        e->HandleLine("YOUARETWO", 9);
        ::testing::internal::GetCapturedStderr();
        Settle(*e);
        return e;
    }
};

TYPED_TEST_SUITE(ServerLines, recordTypes, recordNames);

}

TYPED_TEST(ServerLines, EachLineChangesWhatItNames)
{
    for (const auto& c : Cases<TypeParam>()) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        // The line is applied on one record and its expected change made on a twin.
        this->r = this->Prepared();
        this->open = true;
        auto want = this->Prepared();
        if (c.before) {
            c.before(*this->r);
            c.before(*want);
        }
        this->Sent();
        this->Sounds();
        this->Err();

        this->Line(c.line);
        c.change(*want);

        EXPECT_EQ(Describe(*this->r), Describe(*want));
        EXPECT_EQ(this->Sounds(), c.sounds);
        EXPECT_EQ(this->Err(), c.err);
        EXPECT_EQ(this->Sent(), c.sent);
        visit::Close(*want);
        this->Close();
    }
}

TYPED_TEST(ServerLines, LinesBreakingALimitChangeNothing)
{
    const strings lines = {
        "YOURBLOCK 5 3 4 2 1",
        "YOURBLOCK -1 3 4 2 1",
        "ENEMYBLOCK 0 3 4 8 1",
        "ENEMYBLOCK 0 3 4 0 1",
        "YOURBLOCK 0 3 4 2 4",
        // The I block lying in row 1 of its grid would reach column 15 from column 12.
        "YOURBLOCK 0 12 0 6 1",
        "YOURBLOCK 0 0 26 6 0",
        // One cell past each edge: column 14, row 28, column -1, row -1.
        "YOURBLOCK 0 11 0 6 1",
        "ENEMYBLOCK 0 0 25 6 0",
        "YOURBLOCK 0 -2 0 6 0",
        "ENEMYBLOCK 0 3 -1 6 0",
        "YOURBLOCK 0 2147483647 0 1 0",
        "YOURBLOCK 0 -2147483648 0 1 0",
        "YOURBLOCKDELETED 5",
        "ENEMYBLOCKDELETED -3",
        "YOURSLOTS 1 2 3 4 8 0 1",
        "YOURSLOTS 1 2 3 4 5 0",
        "ENEMYSLOTS 1 2 3 4 5 0 9",
        "ENEMYSLOTS -1 2 3 4 5 0 1",
        "BLOCKMAP " + std::string(391, '5'),
        "BLOCKMAP",
        "CHAT " + std::string(512, 'c'),
        "CHAT ",
        "CHAT",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE("line \"" + line + "\"");
        this->r = this->Prepared();
        this->open = true;
        // A shown block and full slot rows, which a line applied in part would change.
        TypeParam& rec = *this->r;
        rec.you.blocks[0]->SetType(2);
        rec.you.blocks[0]->SetX(4);
        rec.you.blocks[0]->SetVisible(1);
        rec.enemy.blocks[0]->SetType(3);
        rec.enemy.blocks[0]->SetVisible(1);
        std::memset(rec.you.slots, 1, 5);
        std::memset(rec.enemy.slots, 2, 5);
        const std::string before = Describe(rec);
        this->Sounds();
        this->Err();
        this->Line(line);
        EXPECT_EQ(Describe(rec), before);
        EXPECT_EQ(this->Sounds(), strings{});
        EXPECT_EQ(this->Err(), "");
        this->Close();
    }
}
