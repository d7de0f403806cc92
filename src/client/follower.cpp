#include "client/follower.h"

#include "client/match.h"

follower::follower()
    : settings(nullptr), server(), lastPing(0), fonts(), you(), enemy(), board(), shootCounter(0), winner(0), alone(0),
      aloneSince(0), timeLeft(0), rate(0), chatMode(0), chatHead(nullptr), chatTail(nullptr), chatDirty(0),
      pingDirty(0), slotsDirty(0), scoreDirty(0), boardDirty(0), namesDirty(0), timerVisible(0), blocksDirty(0),
      chatBox(nullptr)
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
