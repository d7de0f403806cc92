/*
 * Setup, loop and teardown of the match screen, shared by both client records. Open must come
 * before Loop and Close after it: Open allocates the chat list, blocks, packet and chat box that
 * drawing, Receive and SendChat use, and Close frees them and nulls the pointers. Loop drives the
 * record's own Step and Draw. Receive, SendChat and Silent act on the same record in between.
 */
#include "client/visit.h"

#include <cstdio>

#include "client/follower.h"
#include "client/game.h"
#include "client/lines.h"
#include "model/block.h"
#include "model/chatline.h"
#include "model/gamegraphics.h"
#include "model/gamesounds.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/textbox.h"
#include "platform/ticks.h"

namespace visit {

namespace {

const int chatLines = 6;
const int chatFont = 1;

}

template <typename record>
void Open(record& r)
{
    r.Reset();
    sound::FadeTo(GameSounds.music);

    // Six empty lines form the list that lines::AddChat rotates, so it keeps six entries for the
    // whole visit.
    r.chatHead = new chatline;
    r.chatTail = r.chatHead;
    for (int i = 1; i < chatLines; i++) {
        r.chatTail->next = new chatline;
        r.chatTail = r.chatTail->next;
    }

    // The nick is set before the chat box is made, because the box's width depends on the nick's
    // printed width.
    r.SetNick(r.settings->nick);
    Keyboard.ResetRepeat();
    for (int i = 0; i < player::blockCount; i++) {
        // Every block is given the record's board.
        r.you.blocks[i] = new block(r.board);
        r.enemy.blocks[i] = new block(r.board);
    }
    // A failed allocation leaves the packet null, and Close checks for that.
    r.packet = SDLNet_AllocPacket(net::packetSize);

    r.nextStep = SDL_GetTicks();
    r.lastPing = SDL_GetTicks();
    r.quit = 0;
    r.chatMode = 0;

    font& chat = r.fonts[chatFont];
    // The box gets what remains of 443 pixels after the nick and "<>": a 60-pixel nick and a
    // 15-pixel "<>" leave 368.
    const int width = 443 - chat.TextWidth(r.you.nick) - chat.TextWidth("<>");
    r.chatBox = new textbox(&chat, GameGraphics.GetBackground(), 353, 533, 0, width, chatline::textLength);
    r.rate = 0;
    r.timeLeft = 0;
}

template <typename record>
void Loop(record& r)
{
    for (;;) {
        SDL_Delay(3);
        // nextStep moves on by one stepTime per step run, so a pass that is three steps late runs
        // three steps before drawing.
        while (ticks::Reached(SDL_GetTicks(), r.nextStep)) {
            r.nextStep += ticks::stepTime;
            r.Step();
        }
        r.Draw();
        if (r.quit)
            return;
    }
}

template <typename record>
void Close(record& r)
{
    if (r.packet != nullptr)
        SDLNet_FreePacket(r.packet);
    r.packet = nullptr;
    delete r.chatBox;
    r.chatBox = nullptr;
    // Each line's next is read before the line is freed.
    while (r.chatHead != nullptr) {
        chatline* next = r.chatHead->next;
        delete r.chatHead;
        r.chatHead = next;
    }
    r.chatTail = nullptr;
    for (int i = 0; i < player::blockCount; i++) {
        delete r.you.blocks[i];
        r.you.blocks[i] = nullptr;
        delete r.enemy.blocks[i];
        r.enemy.blocks[i] = nullptr;
    }
}

template <typename record>
void Receive(record& r)
{
    // No packet (it could not be allocated) means nothing is received.
    int length = 0;
    // length receives the datagram's byte count for HandleLine.
    char* text = net::ReceiveText(NetSocket, r.packet, &r.server, &length);
    if (text == nullptr)
        return;
    r.HandleLine(text, length);
    delete[] text;
}

template <typename record>
void SendChat(record& r)
{
    const char* text = r.chatBox->GetText();
    // An empty box sends nothing.
    if (text[0] != '\0') {
        // Room for "CHAT ", the box's whole text and the NUL.
        char line[8 + textbox::textSize];
        std::snprintf(line, sizeof line, "CHAT %s", text);
        net::SendText(NetSocket, net::serverChannel, line);
    }
    r.chatMode = 0;
}

template <typename record>
bool Silent(record& r, Sint32 limit, int seconds)
{
    // Exactly limit ms of silence still passes; one millisecond more counts as silent.
    if (ticks::Since(SDL_GetTicks(), r.lastPing) <= limit)
        return false;
    std::fprintf(stderr, "Server hasn't pinged us for %d seconds - disconnecting\n", seconds);
    return true;
}

template void Open<game>(game&);
template void Open<follower>(follower&);
template void Loop<game>(game&);
template void Loop<follower>(follower&);
template void Close<game>(game&);
template void Close<follower>(follower&);
template void Receive<game>(game&);
template void Receive<follower>(follower&);
template void SendChat<game>(game&);
template void SendChat<follower>(follower&);
template bool Silent<game>(game&, Sint32, int);
template bool Silent<follower>(follower&, Sint32, int);

}
