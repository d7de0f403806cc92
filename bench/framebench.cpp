// Times the match screen's frames on a real display: a bare flip, a full-screen blit, a steady
// frame, a frame with the board to redraw and the frame that lays the result picture, each over
// many rounds in shuffled order, from a plausible mid-match. Given the game, it also times the
// game's start-up up to the main menu's first frame, against decoding every picture once. And it
// times the reading of the biggest LIST answers the metaserver can send, one of entries of a
// single byte each against one of complete entries, with a reverse lookup that answers at once.
// Prints the median of each item and the costs as ratios of the flip, the blit, the decoding and
// the complete entries.
//
// Runs from the folder that holds data/ and fonts/, on the display that SDL finds (bench/run
// starts a private X server for it).
// Usage: framebench [rounds per item [game firstframe-library folder-to-start-it-in]]
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "client/game.h"
#include "model/block.h"
#include "model/chatline.h"
#include "model/gamegraphics.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "platform/textbox.h"

namespace {

enum item {
    bareFlip, fullBlit, steadyFrame, boardFrame, resultFrame, decodeAll, tinyList, completeList, startUp, itemCount
};

const char* const itemNames[itemCount] = {
    "bare flip (a)", "full-screen blit (b)", "steady frame", "board-dirty frame", "result picture frame",
    "decoding every picture (d)", "LIST answer of 1-byte entries", "LIST answer of complete entries (l)",
    "start-up to the first main-menu frame",
};

// What the metaserver's biggest answer fills: one datagram of 64000 bytes.
const size_t answerBytes = 64000;
std::string tinyAnswer, completeAnswer;
int tinyEntries, completeEntries;
serverentry* listHead;

// The game to start, the library that ends it at its main menu's first frame, and the folder
// (with data/ and fonts/) it starts in; empty when not given.
std::string gameBinary, firstFrame, gameFolder;
std::vector<std::string> pictures;

struct placedblock {
    int x, y, type, rotation;
};

// The fonts carry the Nordic letters at codes 127 to 132 (\x83 is ä).
// Five falling blocks a side, all above the filled part of the board.
const placedblock youBlocks[5] = {{0, 2, 1, 0}, {3, 5, 6, 1}, {8, 1, 4, 2}, {10, 6, 7, 0}, {5, 8, 2, 1}};
const placedblock enemyBlocks[5] = {{1, 0, 3, 1}, {6, 3, 5, 3}, {11, 2, 6, 0}, {2, 7, 1, 2}, {9, 4, 4, 1}};

const char* const chatTexts[6] = {
    "<Tuuli> hei, valmis?",
    "<Player> joo, aloitetaan",
    "<Tuuli> tuo I-pala tuli v\x83h\x83n my\x84h\x83\x83n",
    "<Player> huono tuuri :)",
    "<Tuuli> viel\x83 yksi er\x83 t\x83m\x83n j\x83lkeen?",
    "<Player> ok",
};

void SetBlocks(player& side, const placedblock* placed)
{
    for (int i = 0; i < 5; i++) {
        block* b = side.blocks[i];
        b->SetX(placed[i].x);
        b->SetY(placed[i].y);
        b->SetType(placed[i].type);
        b->SetRotation(placed[i].rotation);
        b->SetVisible(1);
    }
}

void SetUpMatch()
{
    std::mt19937 random(20261216);
    // The lowest nineteen rows (two thirds of the board) filled, with a gap here and there.
    for (int row = 9; row < boardRows; row++)
        for (int column = 0; column < boardColumns; column++)
            Game.board[row * boardColumns + column] = random() % 9 == 0 ? 0 : 1 + random() % 7;

    for (int i = 0; i < 5; i++) {
        Game.you.blocks[i] = new block(Game.board);
        Game.enemy.blocks[i] = new block(Game.board);
    }
    SetBlocks(Game.you, youBlocks);
    SetBlocks(Game.enemy, enemyBlocks);

    const Uint8 youSlots[5] = {6, 2, 0, 7, 4};
    const Uint8 enemySlots[5] = {1, 5, 3, 0, 6};
    for (int i = 0; i < 5; i++) {
        Game.you.slots[i] = youSlots[i];
        Game.enemy.slots[i] = enemySlots[i];
    }
    Game.you.selection = 3;
    Game.enemy.selection = 1;
    Game.you.canShoot = 1;
    Game.enemy.canShoot = 0;
    Game.you.score = 3140;
    Game.enemy.score = 2710;
    Game.you.lines = 23;
    Game.enemy.lines = 19;
    Game.you.ping = 42;
    Game.enemy.ping = 57;
    Game.you.newGame = 0;
    Game.enemy.newGame = 1;
    Game.you.SetNick("Player");
    Game.enemy.SetNick("Tuuli");

    chatline* previous = nullptr;
    for (int k = 0; k < 6; k++) {
        chatline* line = new chatline;
        line->SetText(chatTexts[k]);
        if (previous == nullptr)
            Game.chatHead = line;
        else
            previous->next = line;
        previous = line;
    }
    Game.chatTail = previous;

    font& chat = Game.fonts[1];
    Game.chatBox = new textbox(&chat, GameGraphics.GetBackground(), 353, 533, 0,
                               443 - chat.TextWidth(Game.you.nick) - chat.TextWidth("<>"), 99);
    Game.chatMode = 0;

    Game.alone = 0;
    Game.winner = 0;
    Game.timeLeft = 17999;
    Game.rate = 1;
    Game.timerVisible = 1;
}

// Puts the whole match screen back, untimed, the way a new game redraws it.
void RedrawAll()
{
    Game.winner = -1;
    Game.Draw();
}

// The clock runs on between frames, as the logic steps between two passes would run it.
void Tick()
{
    Game.timeLeft -= Game.rate;
    if (Game.timeLeft < 0)
        Game.timeLeft = 17999;
}

// Every picture the game can load, once each.
void ListPictures()
{
    for (const char* folder : {"data", "fonts"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".jpg")
                pictures.push_back(entry.path().string());
        }
    }
    std::sort(pictures.begin(), pictures.end());
}

void DecodeAll()
{
    for (const std::string& name : pictures) {
        SDL_Surface* s = IMG_Load(name.c_str());
        if (s == nullptr) {
            std::fprintf(stderr, "Couldn't decode %s\n", name.c_str());
            std::exit(1);
        }
        SDL_FreeSurface(s);
    }
}

// The reverse lookup, answering at once: the time is the reading's own.
const char* InstantLookup(const IPaddress*)
{
    return "game.example.org";
}

// "LIST " and then entries after a 0x02 each, as many as fit in the datagram; the bytes left over
// are 0x02 too, which end the reading.
std::string FillAnswer(const std::string& entry, int* entries)
{
    std::string answer = "LIST ";
    *entries = 0;
    while (answer.size() + 1 + entry.size() <= answerBytes) {
        answer += '\x02';
        answer += entry;
        (*entries)++;
    }
    answer.resize(answerBytes, '\x02');
    return answer;
}

void SetUpLists()
{
    metaserver::ReverseLookup = InstantLookup;
    ChatFont.Initialize(1);
    tinyAnswer = FillAnswer("1", &tinyEntries);
    // 127.0.0.1 on port 8550, dedicated, 12 minutes, 2 players, no followers, and both texts.
    completeAnswer = FillAnswer("16777343 26145 1 0 12 2 0\x01" "Duel\x01" "FI", &completeEntries);
    listHead = new serverentry(nullptr);
}

double ReadList(const std::string& answer, int entries)
{
    using clock = std::chrono::steady_clock;
    metaserver::EmptyList(listHead);
    int count = 0;
    const clock::time_point start = clock::now();
    metaserver::ReadAnswer(answer.data(), static_cast<int>(answer.size()), listHead, &count);
    const clock::time_point end = clock::now();
    if (count != entries) {
        std::fprintf(stderr, "A LIST answer of %d entries read as %d\n", entries, count);
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double Seconds(const timespec& t)
{
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Starts the game and waits until its first frame after the splash; the result in microseconds,
// or -1 when the game ended without one.
double StartUp()
{
    const std::string stamp = gameFolder + "/first-frame.time";
    std::remove(stamp.c_str());
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(gameFolder.c_str()) != 0)
            _exit(127);
        setenv("LD_PRELOAD", firstFrame.c_str(), 1);
        setenv("RAVELITH_BENCH_FRAME", stamp.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        execl(gameBinary.c_str(), gameBinary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    FILE* in = std::fopen(stamp.c_str(), "r");
    if (in == nullptr)
        return -1;
    long long seconds = 0;
    long nanoseconds = 0;
    const bool read = std::fscanf(in, "%lld %ld", &seconds, &nanoseconds) == 2;
    std::fclose(in);
    if (!read)
        return -1;
    const timespec shown{static_cast<time_t>(seconds), nanoseconds};
    return (Seconds(shown) - Seconds(start)) * 1e6;
}

double Run(item which)
{
    using clock = std::chrono::steady_clock;
    SDL_Surface* display = Screen.GetSurface();
    Tick();
    clock::time_point start;
    clock::time_point end;
    switch (which) {
    case bareFlip:
        start = clock::now();
        SDL_Flip(display);
        end = clock::now();
        break;
    case fullBlit:
        start = clock::now();
        Gfx.Blit(display, GameGraphics.GetBackground(), 0, 0);
        end = clock::now();
        RedrawAll();
        break;
    case steadyFrame:
        start = clock::now();
        Game.Draw();
        end = clock::now();
        break;
    case boardFrame:
        Game.boardDirty = 1;
        start = clock::now();
        Game.Draw();
        end = clock::now();
        break;
    case decodeAll:
        start = clock::now();
        DecodeAll();
        end = clock::now();
        break;
    case tinyList:
        return ReadList(tinyAnswer, tinyEntries);
    case completeList:
        return ReadList(completeAnswer, completeEntries);
    case startUp:
        return StartUp();
    case resultFrame:
        Game.winner = 1 + (Game.timeLeft & 1);
        start = clock::now();
        Game.Draw();
        end = clock::now();
        RedrawAll();
        break;
    default:
        return 0;
    }
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

}

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    if (rounds < 1 || (argc != 2 && argc != 1 && argc != 5)) {
        std::fprintf(stderr, "usage: %s [rounds per item [game firstframe-library folder]]\n", argv[0]);
        return 2;
    }
    if (argc == 5) {
        gameBinary = argv[2];
        firstFrame = argv[3];
        gameFolder = argv[4];
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Couldn't init SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    if (Screen.SetMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF) == nullptr) {
        std::fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
        return 1;
    }
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);

    GameGraphics.Initialize();
    Game.Initialize();
    SetUpMatch();
    RedrawAll();
    ListPictures();
    SetUpLists();

    // The start-up needs a game that reaches its main menu.
    const int timed = !gameBinary.empty() && StartUp() >= 0 ? itemCount : startUp;
    std::vector<item> order;
    for (int i = 0; i < timed; i++)
        order.insert(order.end(), rounds, static_cast<item>(i));
    std::shuffle(order.begin(), order.end(), std::mt19937(7));

    // A few untimed rounds of each first, so that caches and the X server are warm.
    for (int i = 0; i < timed * 20; i++)
        Run(static_cast<item>(i % timed));

    std::vector<double> samples[itemCount];
    for (item which : order) {
        const double sample = Run(which);
        if (sample < 0) {
            std::fprintf(stderr, "%s ended without a frame after the splash\n", gameBinary.c_str());
            return 1;
        }
        samples[which].push_back(sample);
    }

    double median[itemCount];
    for (int i = 0; i < itemCount; i++)
        median[i] = Median(samples[i]);


    std::printf("video driver %s, %d rounds per item, shuffled\n\n", driver, rounds);
    std::printf("| item | median µs | ratio |\n|---|---|---|\n");
    std::printf("| %s | %.1f | 1.00 × a |\n", itemNames[bareFlip], median[bareFlip]);
    std::printf("| %s | %.1f | 1.00 × b |\n", itemNames[fullBlit], median[fullBlit]);
    std::printf("| %s | %.1f | %.2f × a |\n", itemNames[steadyFrame], median[steadyFrame],
                median[steadyFrame] / median[bareFlip]);
    std::printf("| %s | %.1f | %.2f × a |\n", itemNames[boardFrame], median[boardFrame],
                median[boardFrame] / median[bareFlip]);
    std::printf("| %s | %.1f | %.2f × b |\n", itemNames[resultFrame], median[resultFrame],
                median[resultFrame] / median[fullBlit]);
    std::printf("| %s | %.1f | 1.00 × d |\n", itemNames[decodeAll], median[decodeAll]);
    std::printf("| %s (%d) | %.1f | %.2f × l |\n", itemNames[tinyList], tinyEntries, median[tinyList],
                median[tinyList] / median[completeList]);
    std::printf("| %s (%d) | %.1f | 1.00 × l |\n", itemNames[completeList], completeEntries, median[completeList]);
    if (timed == itemCount)
        std::printf("| %s | %.1f | %.2f × d |\n", itemNames[startUp], median[startUp],
                    median[startUp] / median[decodeAll]);
    else
        std::printf("| %s | - | not timed: the game shows no main menu |\n", itemNames[startUp]);
    return 0;
}
