#include "client/game.h"

#include <cstdio>

#include "client/handshake.h"
#include "client/lines.h"
#include "client/match.h"
#include "client/visit.h"
#include "model/gamesounds.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "platform/textbox.h"

namespace {

// The server must ping at least this often (milliseconds) or the match is left.
const Sint32 pingLimit = 4000;
// Logic steps between two moves, and between two shots, while the key is held.
const int repeatSteps = 15;

bool InNewGameArea(int x, int y)
{
    return x >= 518 && x <= 652 && y >= 561 && y <= 599;
}

void Send(const char* line)
{
    net::SendText(NetSocket, net::serverChannel, line);
}

}

game::game()
    : settings(nullptr), server(), lastPing(0), fonts(), you(), enemy(), board(), shootCounter(0), winner(0), alone(0),
      timeLeft(0), rate(0), chatMode(0), chatHead(nullptr), chatTail(nullptr), chatDirty(0), pingDirty(0),
      slotsDirty(0), scoreDirty(0), boardDirty(0), namesDirty(0), timerVisible(0), blocksDirty(0), aloneSince(0),
      chatBox(nullptr), nextStep(0), quit(0), packet(nullptr)
{
}

void game::Initialize()
{
    for (int i = 0; i < 3; i++)
        fonts[i].Initialize(i);
}

int game::SetNick(const char* nick)
{
    return match::SetNick(*this, nick);
}

void game::Reset()
{
    match::Reset(*this);
}

void game::Draw()
{
    match::Draw(*this);
}

int game::Connect(IPaddress address, char** error)
{
    return handshake::Connect(address, "CONNECT", settings->nick, &server, error);
}

void game::Run()
{
    visit::Open(*this);
    visit::Loop(*this);
    visit::Close(*this);
}

void game::HandleLine(const char* bytes, int length)
{
    lines::Apply(*this, lines::Text(bytes, length).c_str());
}

void game::Step()
{
    const Uint16* keys = settings->keys;

    if (alone) {
        // Waiting for an opponent: only Escape, the watchdog and the server's lines act.
        if (Keyboard.KeyHit(SDLK_ESCAPE))
            quit = 1;
        if (visit::Silent(*this, pingLimit, 4))
            quit = 1;
        visit::Receive(*this);
        if (!chatMode)
            Keyboard.Update();
        return;
    }

    if (winner == match::playing)
        timeLeft = lines::ClockStep(timeLeft, rate);

    if (Keyboard.KeyHit(SDLK_ESCAPE)) {
        if (chatMode)
            chatMode = 0;
        else
            quit = 1;
    }
    if (visit::Silent(*this, pingLimit, 4))
        quit = 1;
    if (you.moveRepeat > 0)
        you.moveRepeat--;

    if (!chatMode && Keyboard.KeyHit(keys[settings::chatKey])) {
        // What was typed so far, the chat key's own character included, is dropped.
        Keyboard.PumpAndUpdate();
        chatBox->SetText("");
        chatMode = 1;
    }
    if (chatMode && Keyboard.KeyHit(SDLK_RETURN))
        visit::SendChat(*this);

    if (chatMode) {
        chatBox->HandleInput();
    } else if (winner == match::playing) {
        // Left and right share one counter: with both held only "LEFT" goes out.
        if (Keyboard.IsDown(keys[settings::leftKey]) && you.moveRepeat == 0) {
            lines::Play(GameSounds.browseClick);
            you.moveRepeat += repeatSteps;
            Send("LEFT");
        }
        if (Keyboard.IsDown(keys[settings::rightKey]) && you.moveRepeat == 0) {
            lines::Play(GameSounds.browseClick);
            you.moveRepeat += repeatSteps;
            Send("RIGHT");
        }
        if (Keyboard.KeyHit(keys[settings::rotateKey])) {
            lines::Play(GameSounds.rotate);
            Send("ROTATE");
        }
        if (Keyboard.IsDown(keys[settings::shootKey])) {
            shootCounter--;
            if (shootCounter <= 0) {
                you.shot = 1;
                Send("SHOOT");
                shootCounter += repeatSteps;
            }
        } else {
            shootCounter = 0;
        }
        if (Keyboard.KeyHit(keys[settings::selectLeftKey])) {
            lines::Play(GameSounds.select);
            Send("SELECTIONLEFT");
        }
        if (Keyboard.KeyHit(keys[settings::selectRightKey])) {
            lines::Play(GameSounds.select);
            Send("SELECTIONRIGHT");
        }
    }

    // A press and a release are both edges: a click in the new-game area asks twice.
    const int edge = Mouse.ButtonEdge(0);
    int x = 0;
    int y = 0;
    Mouse.GetPosition(&x, &y);
    if (edge != 0 && InNewGameArea(x, y))
        Send("NEWGAME");
    else if (!chatMode && Keyboard.KeyHit(keys[settings::newGameKey]))
        Send("NEWGAME");
    if (edge != 0 && match::InQuitArea(x, y))
        quit = 1;

    visit::Receive(*this);
    if (!chatMode)
        Keyboard.Update();
}
