// Text datagrams on the program's socket: the exact bytes each send puts on the wire, the
// borrowed one-shot channel, and the receive that every listener uses (sender check, bounded text).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/net.h"
#include "support/peer.h"

namespace {

const int testChannel = 5;

class Datagrams : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(NetSocket, nullptr);
        DrainSocket(NetSocket);
        client = LoopbackAddressOf(NetSocket);
        ASSERT_NE(client.port, 0) << "the socket's own port is not known";
    }
    void TearDown() override
    {
        for (int channel : {0, testChannel, 31})
            SDLNet_UDP_Unbind(NetSocket, channel);
        DrainSocket(NetSocket);
    }

    static bool SameAddress(const IPaddress* a, const IPaddress& b)
    {
        return a != nullptr && a->host == b.host && a->port == b.port;
    }

    IPaddress client;
};

// The text of one receive, or "(null)".
std::string Take(char* text)
{
    if (text == nullptr)
        return "(null)";
    std::string s(text);
    delete[] text;
    return s;
}

}

TEST_F(Datagrams, EachTextIsOneDatagramEndingInItsNul)
{
    const std::vector<std::string> texts = {
        "", "PING", "PONG 42", "CHAT h\x82llo \x84", std::string(1000, 'x'),
    };
    peer server;
    ASSERT_NE(SDLNet_UDP_Bind(NetSocket, testChannel, &server.address), -1);
    for (const std::string& text : texts) {
        server.received.clear();
        EXPECT_EQ(net::SendText(NetSocket, testChannel, text.c_str()), 1);
        ASSERT_EQ(server.Receive(), 1) << '"' << text << '"';
        EXPECT_EQ(server.received[0].bytes, text + std::string(1, '\0'));
        EXPECT_EQ(server.received[0].from.port, client.port);  // always from the program's own port
    }
}

TEST_F(Datagrams, EmptyTextAndPingHaveTheirExactLengths)
{
    peer server;
    EXPECT_EQ(net::SendTextTo(NetSocket, &server.address, ""), 1);
    EXPECT_EQ(net::SendTextTo(NetSocket, &server.address, "PING"), 1);
    server.Receive();
    server.Receive(50);
    ASSERT_EQ(server.received.size(), 2u);
    EXPECT_EQ(server.received[0].bytes, std::string(1, '\0'));
    EXPECT_EQ(server.received[1].bytes, std::string("PING\0", 5));
}

TEST_F(Datagrams, SendTextToEmptiesChannel31AndLeavesChannel0Alone)
{
    peer game;
    peer other;
    ASSERT_NE(SDLNet_UDP_Bind(NetSocket, 0, &game.address), -1);

    EXPECT_EQ(net::SendTextTo(NetSocket, &other.address, "GIVELIST"), 1);
    EXPECT_EQ(SDLNet_UDP_GetPeerAddress(NetSocket, 31), nullptr);
    EXPECT_TRUE(SameAddress(SDLNet_UDP_GetPeerAddress(NetSocket, 0), game.address));
    EXPECT_EQ(other.Receive(), 1);
    EXPECT_EQ(game.Receive(50), 0);

    // A second one-shot send goes only to its own address, not to the first one as well.
    peer third;
    EXPECT_EQ(net::SendTextTo(NetSocket, &third.address, "PING"), 1);
    EXPECT_EQ(third.Receive(), 1);
    EXPECT_EQ(other.Receive(50), 0);
    EXPECT_EQ(SDLNet_UDP_GetPeerAddress(NetSocket, 31), nullptr);

    // A send that cannot leave (port 0 is refused by the system) empties the channel as well.
    const IPaddress nowhere = MakeAddress(127, 0, 0, 1, 0);
    EXPECT_EQ(net::SendTextTo(NetSocket, &nowhere, "PING"), 0);
    EXPECT_EQ(SDLNet_UDP_GetPeerAddress(NetSocket, 31), nullptr);
    EXPECT_TRUE(SameAddress(SDLNet_UDP_GetPeerAddress(NetSocket, 0), game.address));
    EXPECT_EQ(game.Receive(50), 0);
}

TEST_F(Datagrams, SendTextReachesEveryAddressOfTheChannelAndNoneOfAnEmptyOne)
{
    peer first;
    peer second;
    EXPECT_EQ(net::SendText(NetSocket, testChannel, "LEFT"), 0);
    EXPECT_EQ(first.Receive(50), 0);

    ASSERT_NE(SDLNet_UDP_Bind(NetSocket, testChannel, &first.address), -1);
    ASSERT_NE(SDLNet_UDP_Bind(NetSocket, testChannel, &second.address), -1);
    EXPECT_EQ(net::SendText(NetSocket, testChannel, "LEFT"), 1);
    ASSERT_EQ(first.Receive(), 1);
    ASSERT_EQ(second.Receive(), 1);
    EXPECT_EQ(first.received[0].bytes, std::string("LEFT\0", 5));
    EXPECT_EQ(second.received[0].bytes, std::string("LEFT\0", 5));
}

TEST(Addresses, SplitAddressGivesTheDottedOrderOnEveryHost)
{
    const std::vector<std::vector<Uint8>> cases = {{10, 1, 2, 3}, {127, 0, 0, 1}, {255, 255, 255, 255}, {1, 2, 0, 0}};
    for (const std::vector<Uint8>& c : cases) {
        const IPaddress address = MakeAddress(c[0], c[1], c[2], c[3], 0);
        Uint8 a = 0, b = 0, d3 = 0, d4 = 0;
        net::SplitAddress(address.host, &a, &b, &d3, &d4);
        EXPECT_EQ(std::vector<Uint8>({a, b, d3, d4}), c);
    }
    IPaddress resolved;
    ASSERT_EQ(SDLNet_ResolveHost(&resolved, "10.1.2.3", 0), 0);
    Uint8 a = 0, b = 0, c = 0, d = 0;
    net::SplitAddress(resolved.host, &a, &b, &c, &d);
    EXPECT_EQ(std::vector<Uint8>({a, b, c, d}), std::vector<Uint8>({10, 1, 2, 3}));
}

TEST(Addresses, NetToHost16ReadsAPortAsSdlNetHoldsIt)
{
    for (Uint16 port : {8855, 0, 1, 255, 256, 65535}) {
        IPaddress address;
        ASSERT_EQ(SDLNet_ResolveHost(&address, "127.0.0.1", port), 0);
        EXPECT_EQ(net::NetToHost16(address.port), port);
    }
}

namespace {

class Receiving : public Datagrams {
protected:
    void SetUp() override
    {
        Datagrams::SetUp();
        packet = SDLNet_AllocPacket(64);
        ASSERT_NE(packet, nullptr);
    }
    void TearDown() override
    {
        SDLNet_FreePacket(packet);
        Datagrams::TearDown();
    }

    // The server sends the bytes; the program polls once for them.
    std::string Deliver(const std::string& bytes)
    {
        EXPECT_TRUE(server.Send(client, bytes));
        EXPECT_TRUE(WaitForDatagram(NetSocket));
        return Take(net::ReceiveText(NetSocket, packet, &server.address));
    }

    peer server;
    UDPpacket* packet = nullptr;
};

}

TEST_F(Receiving, TextEndsAtItsNulOrItsReceivedLength)
{
    struct row {
        std::string sent;
        std::string text;
    };
    const std::vector<row> rows = {
        {std::string("PING 5\0", 7), "PING 5"},
        {std::string("\0", 1), ""},
        {std::string("AB\0CD\0", 6), "AB"},                       // nothing after the first NUL
        {"NONUL", "NONUL"},                                       // no NUL: the received length
        {std::string(64, 'x'), std::string(64, 'x')},             // fills the packet, no NUL
        {std::string(100, 'y'), std::string(64, 'y')},            // cut to the packet by UDP
        {std::string(63, 'z') + std::string("\0", 1), std::string(63, 'z')},
        {"\x82\x83\xff", "\x82\x83\xff"},                         // 8-bit bytes as they are
    };
    for (const row& r : rows)
        EXPECT_EQ(Deliver(r.sent), r.text) << r.sent.size() << " bytes sent";
}

TEST_F(Receiving, ShortDatagramAfterALongOneGivesOnlyItsOwnBytes)
{
    EXPECT_EQ(Deliver(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(Deliver("bc"), "bc");
    EXPECT_EQ(Deliver(""), "");
}

TEST_F(Receiving, DatagramsFromAnyoneButThePeerAreDropped)
{
    peer samePlaceOtherPort;
    ASSERT_EQ(samePlaceOtherPort.address.host, server.address.host);
    ASSERT_TRUE(samePlaceOtherPort.Send(client, std::string("CONNECTIONACCEPTED\0", 19)));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    EXPECT_EQ(net::ReceiveText(NetSocket, packet, &server.address), nullptr);
    // The dropped datagram is gone: the next poll finds the peer's own.
    EXPECT_EQ(Deliver(std::string("PING 1\0", 7)), "PING 1");

    // Same port on another host (the address compare alone, since only loopback is used here).
    IPaddress otherHost = server.address;
    otherHost.host ^= 0x01000000u | 0x01u;
    ASSERT_TRUE(server.Send(client, "PING 2"));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    EXPECT_EQ(net::ReceiveText(NetSocket, packet, &otherHost), nullptr);
}

TEST_F(Receiving, NothingWaitingNullPacketAndAnySender)
{
    EXPECT_EQ(net::ReceiveText(NetSocket, packet, &server.address), nullptr);

    peer anyone;
    ASSERT_TRUE(anyone.Send(client, "PONG"));
    ASSERT_TRUE(WaitForDatagram(NetSocket));
    EXPECT_EQ(net::ReceiveText(NetSocket, nullptr, &server.address), nullptr);  // no packet to read into
    EXPECT_EQ(Take(net::ReceiveText(NetSocket, packet, nullptr)), "PONG");
    EXPECT_EQ(packet->address.port, anyone.address.port);  // the caller can match the sender itself
}
