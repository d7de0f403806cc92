/*
 * Fixture code for the browser tests. It replaces two SDL_net functions through dlsym(RTLD_NEXT)
 * so that tests can make packet allocation or host lookup fail, and it builds metaserver LIST
 * answers. It also drives the fake clock. SetUp installs an onTick hook that runs each scripted
 * action once its tick is reached, then every per-tick action; TearDown resets the globals and
 * fakes. At, EveryTick and ClickAt queue actions before Visit runs the network game screen and
 * captures its stderr.
 */
#include "browserfixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "platform/net.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/keys.h"
#include "support/flips.h"
#include "support/menuworld.h"

bool failPackets = false;

extern "C" UDPpacket* SDLNet_AllocPacket(int size)
{
    // The real function is looked up once, on the first call, in the libraries loaded after this
    // executable.
    static auto real = reinterpret_cast<UDPpacket* (*)(int)>(dlsym(RTLD_NEXT, "SDLNet_AllocPacket"));
    return failPackets ? nullptr : real(size);
}

Uint32 lookupFailsAfter = 0;

extern "C" int SDLNet_ResolveHost(IPaddress* address, const char* host, Uint16 port)
{
    using resolve = int (*)(IPaddress*, const char*, Uint16);
    static auto real = reinterpret_cast<resolve>(dlsym(RTLD_NEXT, "SDLNet_ResolveHost"));
    if (lookupFailsAfter == 0)
        return real(address, host, port);
    // Fake time moves forward instead of the test sleeping, and then the lookup fails.
    fake::Advance(lookupFailsAfter);
    return -1;
}

std::string Entry(const listentry& e)
{
    unsigned a, b, c, d;
    std::sscanf(e.ip.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
    const unsigned w0 = a + (b << 8) + (c << 16) + (d << 24);
    // Swaps the port's two bytes: 8550 is 102 + 33 * 256, so it becomes 102 * 256 + 33 = 26145.
    const unsigned w1 = (e.port % 256) * 256 + e.port / 256;
    char words[128];
    std::snprintf(words, sizeof words, "%u %u %d %d %d %d %d", w0, w1, e.dedicated, e.lightning, e.minutes, e.count,
                  e.followers);
    return std::string(words) + '\x01' + e.text1 + '\x01' + e.text2;
}

std::string Answer(const std::vector<std::string>& entries)
{
    std::string answer = "LIST ";
    for (const std::string& e : entries)
        answer += '\x02' + e;
    // Appending the char keeps the NUL as a real byte of the string.
    return answer + '\0';
}

void browsertest::SetUp()
{
    LinkArt(folder);
    testing::internal::CaptureStderr();
    Menu.Initialize();
    // Discards what Initialize writes on stderr.
    testing::internal::GetCapturedStderr();
    // Drops datagrams left on the socket by earlier tests.
    DrainSocket(NetSocket);
    metaName = MetaName();
    // Host points into metaName's buffer, so TearDown points it back before the fixture goes away.
    metaserver::Host = metaName.c_str();
    StatusTimer = 0;
    // The music is not heard and its fades end at once.
    fake::Mixer.on = true;
    fake::Mixer.passThrough = false;
    fake::Clock.on = true;
    fake::Clock.now = 100000;
    fake::Clock.onTick = [this] {
        // Automatic stepping is off while actions run, so their own clock reads keep the same
        // time.
        const Uint32 step = fake::Clock.autoStep;
        fake::Clock.autoStep = 0;
        // By index and on copies: an action may script further ones.
        for (size_t i = 0; i < script.size(); i++)
            if (!script[i].done && static_cast<Sint32>(fake::Clock.now - script[i].tick) >= 0) {
                script[i].done = true;
                const std::function<void()> action = script[i].action;
                action();
            }
        for (size_t i = 0; i < everyTick.size(); i++) {
            const std::function<void()> action = everyTick[i];
            action();
        }
        fake::Clock.autoStep = step;
    };
    fake::Mouse.on = true;
}

void browsertest::TearDown()
{
    LetGoAllKeys();
    DrainEvents();
    failPackets = false;
    lookupFailsAfter = 0;
    fake::Reset();
    fake::ResetMixer();
    fake::ResetFlips();
    metaserver::Host = "ravelith-meta.example.org";
    metaserver::ReverseLookup = SDLNet_ResolveIP;
    UnloadMenu();
    DrainSocket(NetSocket);
}

void browsertest::Visit()
{
    testing::internal::CaptureStderr();
    Menu.NetworkGame();
    log = testing::internal::GetCapturedStderr();
}

void browsertest::At(Uint32 tick, std::function<void()> action)
{
    script.push_back(scripted{tick, std::move(action), false});
}

void browsertest::EveryTick(std::function<void()> action)
{
    everyTick.push_back(std::move(action));
}

void browsertest::ClickAt(Uint32 tick, int x, int y)
{
    At(tick, [x, y] {
        fake::Mouse.x = x;
        fake::Mouse.y = y;
        fake::Mouse.buttons = SDL_BUTTON(1);
    });
    At(tick + 30, [] { fake::Mouse.buttons = 0; });
}

void browsertest::SendToGame(peer& from, const std::string& bytes)
{
    ASSERT_TRUE(from.Send(LoopbackAddressOf(NetSocket), bytes));
    ASSERT_TRUE(WaitForDatagram(NetSocket, 1000));
}

Uint32 browsertest::MetaHost()
{
    // Keeps the low 22 bits of the pid under 127/8: pid 4660 (0x1234) gives 127.0.18.52.
    return 0x7f000000u | (static_cast<Uint32>(getpid()) & 0x3fffffu);
}

std::string browsertest::MetaName()
{
    const Uint32 h = MetaHost();
    return "127." + std::to_string((h >> 16) & 255) + "." + std::to_string((h >> 8) & 255) + "." +
           std::to_string(h & 255);
}

peer& browsertest::Metaserver()
{
    if (!meta)
        meta = std::make_unique<peer>(MetaHost(), metaserver::port);
    return *meta;
}
