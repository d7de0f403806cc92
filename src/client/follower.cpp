#include "client/follower.h"

#include <cstdio>
#include <string>

#include "client/handshake.h"
#include "client/lines.h"
#include "client/match.h"
#include "client/visit.h"
#include "model/gamesounds.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/settings.h"
#include "platform/textbox.h"
#include "platform/util.h"

namespace {

// The server must ping at least this often (milliseconds) or the visit ends.
const Sint32 pingLimit = 3000;
// Milliseconds slept in each logic step while no second player is there.
const Uint32 idleDelay = 5;

}

follower::follower()
    : settings(nullptr), server(), lastPing(0), fonts(), you(), enemy(), board(), shootCounter(0), winner(0), alone(0),
      aloneSince(0), timeLeft(0), rate(0), chatMode(0), chatHead(nullptr), chatTail(nullptr), chatDirty(0),
      pingDirty(0), slotsDirty(0), scoreDirty(0), boardDirty(0), namesDirty(0), timerVisible(0), blocksDirty(0),
      chatBox(nullptr), nextStep(0), quit(0), packet(nullptr)
{
}

void follower::Initialize()
{
    for (int i = 0; i < 3; i++)
        fonts[i].Initialize(i);
}

int follower::SetNick(const char* nick)
{
    return match::SetNick(*this, nick);
}

void follower::Reset()
{
    match::Reset(*this);
}

void follower::Draw()
{
    match::Draw(*this);
}

int follower::Connect(IPaddress address, char** error)
{
    return handshake::Connect(address, "FOLLOW", settings->nick, &server, error);
}

void follower::Run()
{
    visit::Open(*this);
    visit::Loop(*this);
    visit::Close(*this);
}

void follower::Step()
{
    if (alone) {
        SDL_Delay(idleDelay);
        if (Keyboard.KeyHit(SDLK_ESCAPE))
            quit = 1;
        if (visit::Silent(*this, pingLimit, 3))
            quit = 1;
    } else {
        if (winner == match::playing)
            timeLeft = lines::ClockStep(timeLeft, rate);
        if (Keyboard.KeyHit(SDLK_ESCAPE)) {
            if (chatMode)
                chatMode = 0;
            else
                quit = 1;
        }
        if (visit::Silent(*this, pingLimit, 3))
            quit = 1;
        if (!chatMode && Keyboard.KeyHit(settings->keys[settings::chatKey])) {
            // What was typed so far, the chat key's own character included, is dropped.
            Keyboard.PumpAndUpdate();
            chatBox->SetText("");
            chatMode = 1;
        }
        if (chatMode && Keyboard.KeyHit(SDLK_RETURN))
            visit::SendChat(*this);
        if (chatMode)
            chatBox->HandleInput();
        // The spectator has no game keys; only the quit area answers the mouse.
        const int edge = Mouse.ButtonEdge(0);
        int x = 0;
        int y = 0;
        Mouse.GetPosition(&x, &y);
        if (edge != 0 && match::InQuitArea(x, y))
            quit = 1;
    }

    visit::Receive(*this);
    if (!chatMode)
        Keyboard.Update();
}

void follower::HandleLine(const char* bytes, int length)
{
    const std::string text = lines::Text(bytes, length);
    const char* line = text.c_str();
    if (lines::Apply(*this, line))
        return;

    // The lines only a spectator is sent.
    if (util::FieldEquals(line, 0, "YOURNICK")) {
        char* nick = util::GetField(line, ' ', 1);
        if (nick == nullptr)
            return;
        // A nick of more than 20 characters is refused and the shown one stays.
        you.SetNick(nick);
        std::fprintf(stderr, "Set player nick to '%s'\n", lines::Escaped(nick).c_str());
        delete[] nick;
        namesDirty = 1;
    } else if (util::FieldEquals(line, 0, "YOUARENONE")) {
        std::fprintf(stderr, "Don't want to follow zero players. Disconnecting.\n");
        quit = 1;
    } else if (util::FieldEquals(line, 0, "PLAYSOUND")) {
        // The samples the match client plays for a move, a rotation and a selection.
        const int number = util::FieldInt(line, ' ', 1);
        if (number == 0)
            lines::Play(GameSounds.browseClick);
        else if (number == 1)
            lines::Play(GameSounds.rotate);
        else if (number == 2)
            lines::Play(GameSounds.select);
        else
            std::fprintf(stderr, "Can't play sound for event %d: no such event\n", number);
    }
}
