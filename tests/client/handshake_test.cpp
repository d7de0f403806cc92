// Joining a game server, for both clients: the request on the wire, the three ways the wait ends,
// the deadline, and which datagrams the wait listens to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/follower.h"
#include "client/game.h"
#include "client/handshake.h"
#include "matchfixture.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "support/fakesdl.h"
#include "support/peer.h"

namespace {

const std::string nul(1, '\0');

template <typename record>
std::string RequestKeyword()
{
    return std::is_same<record, game>::value ? "CONNECT" : "FOLLOW";
}

template <typename record>
class Handshake : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(NetSocket, nullptr);
        DrainSocket(NetSocket);
        client = LoopbackAddressOf(NetSocket);
        options.SetDefaults();
        r = std::make_unique<record>();
        r->settings = &options;
        fake::Clock.on = true;
        fake::Clock.now = 1000;
    }
    void TearDown() override
    {
        fake::Reset();
        SDLNet_UDP_Unbind(NetSocket, 0);
        DrainSocket(NetSocket);
        delete[] error;
    }

    // Connects to the server peer, with stderr and stdout kept.
    int Connect()
    {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int result = r->Connect(server.address, &error);
        err = ::testing::internal::GetCapturedStderr();
        out = ::testing::internal::GetCapturedStdout();
        return result;
    }

    // The datagrams the peer got, as texts with their NULs.
    static std::vector<std::string> Got(peer& p)
    {
        p.Receive(50);
        std::vector<std::string> texts;
        for (const auto& d : p.received)
            texts.push_back(d.bytes);
        return texts;
    }

    std::string Request() { return RequestKeyword<record>() + " Player" + nul; }

    settings options;
    std::unique_ptr<record> r;
    peer server;
    IPaddress client;
    char* error = nullptr;
    std::string err;
    std::string out;
};

TYPED_TEST_SUITE(Handshake, recordTypes, recordNames);

}

TYPED_TEST(Handshake, AnswersEndTheWait)
{
    const struct {
        std::vector<std::string> answers;  // sent by the server before the wait
        int result;
        const char* reason;                // null: no reason
        bool bound;                        // channel 0 still names the server
    } cases[] = {
        {{"CONNECTIONACCEPTED" + nul}, 1, nullptr, true},
        {{"CONNECTIONACCEPTED welcome aboard" + nul}, 1, nullptr, true},
        {{"CONNECTIONDENIED Server full" + nul}, 0, "Server full", false},
        {{"CONNECTIONDENIED  x" + nul}, 0, " x", false},
        {{"CONNECTIONDENIED" + nul}, 0, nullptr, false},
        {{"CONNECTIONDENIED " + nul}, 0, nullptr, false},
        // Other lines are skipped and the wait goes on to the real answer.
        {{"PING 3" + nul, "connectionaccepted" + nul, "CONNECTIONACCEPTEDX" + nul, "CONNECTIONDENIED no" + nul}, 0, "no", false},
        // Without a NUL the datagram's text is all of its bytes.
        {{"CONNECTIONDENIED Server full"}, 0, "Server full", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.back());
        this->server.received.clear();
        for (const std::string& a : c.answers)
            ASSERT_TRUE(this->server.Send(this->client, a));
        ASSERT_TRUE(WaitForDatagram(NetSocket));
        const Uint32 start = fake::Clock.now;
        EXPECT_EQ(this->Connect(), c.result);
        EXPECT_LT(fake::Clock.now - start, 100u) << "the answer ends the wait at once";
        if (c.reason == nullptr)
            EXPECT_EQ(this->error, nullptr);
        else
            EXPECT_STREQ(this->error, c.reason);
        delete[] this->error;
        this->error = nullptr;
        EXPECT_EQ(SDLNet_UDP_GetPeerAddress(NetSocket, 0) != nullptr, c.bound);
        EXPECT_EQ(this->err, std::string("Bound address!\nTrying to connect...\n") + (c.result ? "Got in!\n" : ""));
        EXPECT_EQ(this->out, "");
        EXPECT_EQ(this->Got(this->server), std::vector<std::string>{this->Request()}) << "one request, never repeated";
        DrainSocket(NetSocket);
    }
}

TYPED_TEST(Handshake, AnAnswerIsReadUpToItsThousandAndTwentyFourthByte)
{
    // No NUL: the reason ends on the 1024th byte, the last one a receive takes; a byte beyond it
    // is lost.
    const std::string reason = std::string(1006, 'r') + "!";
    const std::string answer = "CONNECTIONDENIED " + reason;
    ASSERT_EQ(answer.size(), 1024u);
    for (const std::string& bytes : {answer, answer + "?"}) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        ASSERT_TRUE(this->server.Send(this->client, bytes));
        ASSERT_TRUE(WaitForDatagram(NetSocket));
        EXPECT_EQ(this->Connect(), 0);
        ASSERT_NE(this->error, nullptr);
        const std::string got = this->error;
        EXPECT_TRUE(got == reason) << "a reason of " << got.size() << " characters ending in \""
                                   << got.substr(got.size() - std::min<size_t>(got.size(), 8)) << "\"";
        delete[] this->error;
        this->error = nullptr;
    }
}

TYPED_TEST(Handshake, SilenceGivesUpAfterFiveSecondsAndUnbinds)
{
    // Answers from anyone but the server do not count, nor do they end the wait.
    peer samePlaceOtherPort;
    ASSERT_TRUE(samePlaceOtherPort.Send(this->client, "CONNECTIONACCEPTED" + nul));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    const Uint32 start = fake::Clock.now;
    EXPECT_EQ(this->Connect(), 0);
    EXPECT_GE(fake::Clock.now - start, handshake::answerTime);
    EXPECT_LE(fake::Clock.now - start, handshake::answerTime + 3);
    EXPECT_STREQ(this->error, "No answer from server.");
    EXPECT_EQ(this->out, "Err: No answer from server.\n");
    EXPECT_EQ(this->err, "Bound address!\nTrying to connect...\n");
    EXPECT_EQ(SDLNet_UDP_GetPeerAddress(NetSocket, 0), nullptr);
    EXPECT_EQ(this->Got(this->server), std::vector<std::string>{this->Request()});
}

TYPED_TEST(Handshake, AnAnswerWaitingAtTheDeadlineIsStillTaken)
{
    // The clock moves 1 ms per look, and each pass of the wait looks once, then polls.
    const struct {
        Uint32 after;  // the answer arrives right after the look that gave start + after
        int result;
    } cases[] = {
        // After the look that finds the deadline reached and before the poll of that same pass.
        {handshake::answerTime, 1},
        // After that pass's poll: the wait has given up.
        {handshake::answerTime + 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("answer after " + std::to_string(c.after) + " ms");
        fake::Clock.autoStep = 1;
        const Uint32 start = fake::Clock.now;
        bool sent = false;
        fake::Clock.onTick = [&] {
            if (!sent && fake::Clock.now == start + c.after + 1) {
                sent = true;
                this->server.Send(this->client, "CONNECTIONACCEPTED" + nul);
                WaitForDatagram(NetSocket);
            }
        };
        EXPECT_EQ(this->Connect(), c.result);
        fake::Clock.onTick = nullptr;
        if (c.result == 1) {
            EXPECT_TRUE(sent);
        }
        EXPECT_EQ(this->error == nullptr, c.result == 1);
        delete[] this->error;
        this->error = nullptr;
        DrainSocket(NetSocket);
        this->server.Receive(50);
    }
}

TYPED_TEST(Handshake, TheNickGoesOutAsStored)
{
    const struct {
        const char* nick;
        std::string request;
    } cases[] = {
        {"", " " + nul},
        {"Bob", " Bob" + nul},
        // "client.dat" can hold 21 characters and any bytes.
        {"abcdefghijklmnopqrstu", " abcdefghijklmnopqrstu" + nul},
        {"a b\x82", " a b\x82" + nul},
    };
    for (const auto& c : cases) {
        std::strcpy(this->options.nick, c.nick);
        this->server.received.clear();
        ASSERT_TRUE(this->server.Send(this->client, "CONNECTIONACCEPTED" + nul));
        ASSERT_TRUE(WaitForDatagram(NetSocket));
        EXPECT_EQ(this->Connect(), 1);
        EXPECT_EQ(this->Got(this->server), std::vector<std::string>{RequestKeyword<TypeParam>() + c.request});
    }
}

TYPED_TEST(Handshake, ANewConnectionLeavesOnlyTheNewServerBound)
{
    peer second;
    ASSERT_TRUE(this->server.Send(this->client, "CONNECTIONACCEPTED" + nul));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    ASSERT_EQ(this->Connect(), 1);
    // The other client's connection replaces this one, whichever client made the first.
    auto other = std::make_unique<follower>();
    other->settings = &this->options;
    ASSERT_TRUE(second.Send(this->client, "CONNECTIONACCEPTED" + nul));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(other->Connect(second.address, &this->error), 1);
    ::testing::internal::GetCapturedStderr();
    net::SendText(NetSocket, 0, "after");
    EXPECT_EQ(this->Got(this->server), std::vector<std::string>{this->Request()});
    EXPECT_EQ(this->Got(second), (std::vector<std::string>{"FOLLOW Player" + nul, "after" + nul}));
}

TEST(HandshakeAnswer, ReadsOnlyWithinTheDatagram)
{
    const struct {
        std::string bytes;
        int length;  // bytes received; -1 for all of them
        int result;
        const char* reason;
    } cases[] = {
        {"CONNECTIONACCEPTED", -1, 1, nullptr},
        {"CONNECTIONACCEPTED" + nul + "junk", -1, 1, nullptr},
        {"CONNECTIONDENIED go" + nul + "away", -1, 0, "go"},
        {"CONNECTIONDENIED Server full", -1, 0, "Server full"},
        {"CONNECTIONDENIED Server full", 20, 0, "Ser"},
        {"CONNECTIONDENIED", -1, 0, nullptr},
        {"CONNECTION", -1, -1, nullptr},
        {"CONNECTIONACCEPTED", 17, -1, nullptr},
        {"", -1, -1, nullptr},
        {nul + "CONNECTIONACCEPTED", -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const int length = c.length < 0 ? static_cast<int>(c.bytes.size()) : c.length;
        char* error = nullptr;
        EXPECT_EQ(handshake::Answer(c.bytes.data(), length, &error), c.result);
        if (c.reason == nullptr)
            EXPECT_EQ(error, nullptr);
        else
            EXPECT_STREQ(error, c.reason);
        delete[] error;
    }
}
