/*
 * Holds the one global set of match-screen sounds. Initialize fills the nine pointers through the
 * sound layer. Release frees each non-null pointer and sets it back to null, and the destructor
 * calls Release again at exit.
 */
#include "model/gamesounds.h"

#include "platform/sound.h"

gamesounds GameSounds;

namespace {

// Takes the pointer by reference so the member itself becomes null, and a later Release, such as
// the destructor's, finds nothing to free.
void FreeSample(Mix_Chunk*& sample)
{
    if (sample == nullptr)
        return;
    sound::FreeSample(sample);
    sample = nullptr;
}

}

// All nine start null, so a Release before Initialize frees nothing.
gamesounds::gamesounds()
    : browseClick(nullptr), rotate(nullptr), launch(nullptr), select(nullptr), fossil(nullptr), notAlone(nullptr),
      win(nullptr), lose(nullptr), music(nullptr)
{
}

gamesounds::~gamesounds()
{
    Release();
}

void gamesounds::Initialize()
{
    music = sound::LoadMusic("data/llydian.ogg");
    browseClick = sound::LoadSample("data/browseclick.wav");
    rotate = sound::LoadSample("data/rotate.wav");
    launch = sound::LoadSample("data/launch.wav");
    select = sound::LoadSample("data/select.wav");
    fossil = sound::LoadSample("data/fossil.wav");
    win = sound::LoadSample("data/win.wav");
    lose = sound::LoadSample("data/lose.wav");
    notAlone = sound::LoadSample("data/notalone.wav");
}

void gamesounds::Release()
{
    if (music != nullptr) {
        sound::FreeMusic(music);
        music = nullptr;
    }
    FreeSample(browseClick);
    FreeSample(rotate);
    FreeSample(launch);
    FreeSample(select);
    FreeSample(fossil);
    FreeSample(win);
    FreeSample(lose);
    FreeSample(notAlone);
}
