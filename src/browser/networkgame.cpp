// The network game screen: the server list with its scroll bar, Refresh, Ping all, the host,
// nick, masked and port boxes, and Join and Follow, which hand the chosen server to a client.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "browser/scrollbar.h"
#include "browser/serverentry.h"
#include "client/follower.h"
#include "client/game.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/net.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/textbox.h"
#include "platform/ticks.h"
#include "platform/util.h"

namespace {

// Rows on one page; ClampedRow keeps firstRow so that a page never runs past the last entry.
const int rowCount = 16;
const int rowHeight = 20;
const int pingPacketSize = 640;
// Milliseconds PingAll listens for answers after sending.
const Uint32 pingWindow = 1000;
// Logic steps a message stays: StatusTimer counts down, and the step taking it from 1 to 0 wipes
// the line.
const int statusSteps = 300;
// A refusal's reason of this many characters or more is not shown.
const size_t longestReason = 200;

// One visit of the screen: its state lives from entering to leaving.
class browserscreen {
public:
    // The head is an empty entry that is never drawn; the list starts at head->next. nextStep
    // starts at now, so the first pass of Run takes a logic step.
    explicit browserscreen(menu& owner)
        : m(owner), head(new serverentry(nullptr)), entryCount(0),
          bar(753, 169, 304, rowCount, owner.thumbImage, owner.thumbTopImage, owner.thumbBottomImage,
              owner.networkBackground),
          firstRow(0), drawnFirstRow(0), selectedRow(-1), focus(-1), lastMouseX(0), lastMouseY(0), arrowDelay(0),
          nextStep(SDL_GetTicks()), leave(0), mouseX(0), mouseY(0)
    {
        // Refresh replaces this with the real entry count.
        bar.SetCount(1);
    }

    // Deletes the head as well, unlike metaserver::EmptyList, which keeps it.
    ~browserscreen()
    {
        serverentry* entry = head;
        while (entry != nullptr) {
            serverentry* next = entry->next;
            delete entry;
            entry = next;
        }
    }

    browserscreen(const browserscreen&) = delete;
    browserscreen& operator=(const browserscreen&) = delete;

    void Run()
    {
        // Logic steps run back to back while any is due, and a frame is drawn only once the clock
        // is behind nextStep. leave is checked only after a draw, so a Back click still gets one
        // last frame.
        for (;;) {
            if (!ticks::Reached(SDL_GetTicks(), nextStep)) {
                DrawStep();
                if (leave)
                    return;
            } else {
                LogicStep();
            }
        }
    }

private:
    void Restore(int x, int y, int w, int h)
    {
        Gfx.BlitRect(Screen.GetSurface(), m.networkBackground, x, y, w, h, x, y);
    }

    // With 20 entries the largest top row is 4; with fewer than 16 entries every row clamps to 0.
    int ClampedRow(int row) const
    {
        if (row > entryCount - rowCount)
            row = entryCount - rowCount;
        if (row < 0)
            row = 0;
        return row;
    }

    void LogicStep()
    {
        // Advances by a fixed step and not from now, so every step missed while behind is still
        // run; Refresh, PingAll and Connect reset nextStep to now after their blocking work, so
        // that time is not caught up.
        nextStep += ticks::stepTime;

        if (StatusTimer == 1)
            m.RestoreStatus();
        if (StatusTimer != 0)
            StatusTimer--;

        Mouse.GetPosition(&mouseX, &mouseY);
        const int x = mouseX;
        const int y = mouseY;
        // Focus follows the pointer only when it moved since the last step, so Tab can move it
        // away from a still pointer. The four rectangles are the host, nick, masked and port
        // boxes, in the order of the switch below; outside all of them, focus stays.
        if (x != lastMouseX || y != lastMouseY) {
            if (149 < x && x <= 773 && 36 < y && y <= 87)
                focus = 0;
            if (149 < x && x <= 324 && 91 < y && y <= 142)
                focus = 1;
            if (332 < x && x <= 455 && 91 < y && y <= 142)
                focus = 2;
            if (464 < x && x <= 555 && 91 < y && y <= 142)
                focus = 3;
        }
        lastMouseX = x;
        lastMouseY = y;

        // The bar's position is clamped and fed back, so dragging past the end leaves it on the
        // last page.
        firstRow = ClampedRow(bar.Update());
        bar.SetPosition(firstRow);

        // Focus -1, before the pointer has entered any box, reads the keyboard with no box taking
        // input.
        switch (focus) {
        case 0:
            m.hostBox->HandleInput();
            break;
        case 1:
            m.nickBox->HandleInput();
            break;
        case 2:
            m.maskedBox->HandleInput();
            break;
        case 3:
            m.portBox->HandleDigits();
            break;
        default:
            Keyboard.Update();
            break;
        }

        // Tab from -1 goes to the host box, and from the port box back to it.
        if (Keyboard.KeyHit(SDLK_TAB)) {
            focus++;
            if (focus > 3)
                focus = 0;
        }

        if (Mouse.ButtonEdge(1) == 2)
            PickRow();

        // Holding an arrow moves one row every 15 steps; the lower rectangle scrolls down and the
        // upper one up.
        if (arrowDelay > 0)
            arrowDelay--;
        if (Mouse.LeftDown()) {
            if (752 < x && x <= 772 && 472 < y && y <= 493 && arrowDelay == 0) {
                arrowDelay = 15;
                firstRow = ClampedRow(firstRow + 1);
                bar.SetPosition(firstRow);
            }
            if (752 < x && x <= 772 && 157 < y && y <= 177 && arrowDelay == 0) {
                arrowDelay = 15;
                firstRow = ClampedRow(firstRow - 1);
                bar.SetPosition(firstRow);
            }
        }

        if (m.refreshButton->Update() == 1)
            Refresh();
        if (m.pingAllButton->Update() == 1)
            PingAll();
        if (m.networkBackButton->Update() == 1)
            leave = 1;
        if (m.joinButton->Update() == 1)
            Join();
    }

    void DrawStep()
    {
        // Meant, though it looks misplaced: Follow is polled here, once a drawn frame, and not
        // with the other four buttons in the logic step, as the browser has always done. Nothing
        // here pumps events, so it reads the mouse as the last logic step left it: it sees a
        // click whose press and release each last over a drawn frame, which is every click
        // unless the loop falls behind and runs steps back to back. A Follow that returns goes
        // on to draw this frame.
        if (m.followButton->Update() == 1)
            Follow();

        for (button* b : {m.refreshButton, m.pingAllButton, m.networkBackButton, m.joinButton, m.followButton})
            b->Draw();

        // The index in this array is the focus value that marks the box as focused.
        textbox* boxes[4] = {m.hostBox, m.nickBox, m.maskedBox, m.portBox};
        for (textbox* box : boxes)
            box->Clear();
        for (int i = 0; i < 4; i++)
            boxes[i]->Draw(focus == i ? 1 : 0);

        // The list area is restored only when the top row changed since the last frame; otherwise
        // the rows are printed over the previous frame's.
        if (firstRow != drawnFirstRow) {
            Restore(16, 167, 756, 327);
            drawnFirstRow = firstRow;
        }
        DrawRows();
        bar.Draw();
        SDL_Flip(Screen.GetSurface());
    }

    void DrawRows()
    {
        SDL_Surface* surface = Screen.GetSurface();
        int k = 0;
        // k counts every entry from the first, so an entry's row on the page is k - firstRow;
        // entries off the page are walked and skipped.
        for (serverentry* e = head->next; e != nullptr; e = e->next, k++) {
            const int j = k - firstRow;
            if (j < 0 || j >= rowCount)
                continue;
            const int y = 168 + rowHeight * j;
            if (firstRow + j == selectedRow)
                Gfx.BlitRect(surface, m.selectionImage, 16, 167 + rowHeight * j, 756, rowHeight, 0, rowHeight * j);
            char number[32];
            ChatFont.Print(surface, e->shortName != nullptr ? e->shortName : e->name, 290, y, font::alignRight);
            // The port is kept in network order and is turned around only for display.
            std::snprintf(number, sizeof number, "%d", net::NetToHost16(e->port));
            ChatFont.Print(surface, number, 334, y, font::alignRight);
            if (e->dedicated)
                Gfx.Blit(surface, m.dedicatedIcon, 337, y);
            if (e->lightning)
                Gfx.Blit(surface, m.lightningIcon, 353, y);
            if (e->followers)
                Gfx.Blit(surface, m.followersIcon, 369, y);
            std::snprintf(number, sizeof number, "%dmin", e->minutes);
            ChatFont.Print(surface, number, 427, y, font::alignRight);
            std::snprintf(number, sizeof number, "%d", e->count);
            ChatFont.Print(surface, number, 473, y, font::alignRight);
            ChatFont.Print(surface, e->text1, 521, y, font::alignRight);
            ChatFont.Print(surface, e->text2, 615, y, font::centreX);
            // A ping of 0 means no answer was heard and leaves the column blank.
            if (e->ping != 0) {
                std::snprintf(number, sizeof number, "%d", e->ping);
                ChatFont.Print(surface, number, 747, y, font::alignRight);
            }
        }
    }

    // top is the entry just above the page, firstRow steps from the head, and row j lies j + 1
    // steps further. With firstRow 3, a click at y 210 falls in row 2 (208 to 227) and picks the
    // sixth entry. A row past the end changes nothing.
    void PickRow()
    {
        serverentry* top = head;
        for (int i = 0; i < firstRow && top != nullptr; i++)
            top = top->next;
        if (top == nullptr)
            return;
        for (int j = 0; j < rowCount; j++) {
            if (!(13 <= mouseX && mouseX <= 752 && 168 + rowHeight * j <= mouseY && mouseY <= 187 + rowHeight * j))
                continue;
            serverentry* picked = top;
            for (int i = 0; i < j + 1 && picked != nullptr; i++)
                picked = picked->next;
            if (picked == nullptr)
                return;
            m.hostBox->SetText(picked->name);
            char port[16];
            std::snprintf(port, sizeof port, "%d", net::NetToHost16(picked->port));
            m.portBox->SetText(port);
            // Wipes the old highlight where its row stands now; DrawRows marks the new row on the
            // next frame.
            if (selectedRow != -1)
                Restore(16, 167 + rowHeight * (selectedRow - firstRow), 756, rowHeight);
            selectedRow = firstRow + j;
            return;
        }
    }

    void Refresh()
    {
        // QueryMetaserver counts into entryCount; the restore wipes the old rows and the scroll
        // bar area.
        entryCount = 0;
        m.QueryMetaserver(head, &entryCount);
        Restore(13, 148, 738, 346);
        nextStep = SDL_GetTicks();
        std::fprintf(stderr, "%d\n", entryCount);
        firstRow = 0;
        bar.SetPosition(0);
        bar.SetCount(entryCount);
    }

    void PingAll()
    {
        // The status is flipped first so that it shows during the second of waiting; the ping
        // column is then cleared and each entry gets a PING and its send time.
        m.ShowStatus("Pinging servers...");
        SDL_Flip(Screen.GetSurface());
        Restore(707, 167, 42, 320);
        for (serverentry* e = head->next; e != nullptr; e = e->next) {
            const IPaddress address = e->Address();
            net::SendTextTo(NetSocket, &address, "PING");
            e->pingSent = SDL_GetTicks();
        }
        // Without a packet nothing is heard: the second still passes, and no ping changes.
        UDPpacket* packet = SDLNet_AllocPacket(pingPacketSize);
        const Uint32 deadline = SDL_GetTicks() + pingWindow;
        while (!ticks::Reached(SDL_GetTicks(), deadline)) {
            if (packet == nullptr || SDLNet_UDP_Recv(NetSocket, packet) != 1)
                continue;
            // Answers are matched by host and port, so one from an unknown address is dropped, and
            // a later answer from the same server overwrites the earlier ping.
            for (serverentry* e = head->next; e != nullptr; e = e->next)
                if (e->host == packet->address.host && e->port == packet->address.port) {
                    e->ping = ticks::Since(SDL_GetTicks(), e->pingSent);
                    break;
                }
        }
        if (packet != nullptr)
            SDLNet_FreePacket(packet);
        m.RestoreStatus();
        // The second spent here is not caught up by logic steps.
        nextStep = SDL_GetTicks();
    }

    void Join() { Connect(Game); }
    void Follow() { Connect(Follower); }

    // Join and Follow: save the nick, resolve the boxes' host and port, and hand the address to
    // the client; after its screen, the browser's picture and the menu music come back.
    template <class client>
    void Connect(client& c)
    {
        std::strncpy(m.settings->nick, m.nickBox->GetText(), settings::nickBytes);
        // The box can hold one character more than a nick when "client.dat" gave it 21.
        m.settings->nick[settings::nickBytes] = '\0';
        m.settings->Save();
        char* error = nullptr;
        // The cast keeps the low 16 bits, so 65537 becomes port 1.
        const Uint16 port = static_cast<Uint16>(util::ParseInt(m.portBox->GetText(), 0));
        IPaddress address;
        // The message is not flipped here; the next frame's flip shows it.
        if (SDLNet_ResolveHost(&address, m.hostBox->GetText(), port) != 0) {
            m.ShowStatus("Couldn't resolve host!");
            StatusTimer = statusSteps;
            nextStep = SDL_GetTicks();
            return;
        }
        m.ShowStatus("Trying to connect...");
        SDL_Flip(Screen.GetSurface());
        // The error text can be set whether or not the connection succeeded, and is handled below
        // in both cases.
        if (c.Connect(address, &error) == 1) {
            c.Run();
            Gfx.Blit(Screen.GetSurface(), m.networkBackground, 0, 0);
            sound::FadeTo(m.music);
            SDL_Delay(300);
        }
        // The reason is owned here and freed whether shown or not; one of 200 characters or more
        // is dropped without a message, so the buffer always holds the prefix and the reason.
        if (error != nullptr) {
            if (std::strlen(error) < longestReason) {
                char message[longestReason + 32];
                std::snprintf(message, sizeof message, "Couldn't connect: %s", error);
                m.ShowStatus(message);
                SDL_Flip(Screen.GetSurface());
                StatusTimer = statusSteps;
            }
            delete[] error;
        }
        nextStep = SDL_GetTicks();
    }

    menu& m;
    serverentry* head;
    int entryCount;
    scrollbar bar;
    int firstRow;
    int drawnFirstRow;
    int selectedRow;
    int focus;
    int lastMouseX, lastMouseY;
    int arrowDelay;
    Uint32 nextStep;
    // Set by the Back button; Run returns after the next drawn frame.
    Uint8 leave;
    // The pointer as the current logic step read it.
    int mouseX, mouseY;
};

}

void menu::NetworkGame()
{
    Mouse.Reset();
    // The full background is drawn once here; later frames restore only the parts they redraw.
    Gfx.Blit(Screen.GetSurface(), networkBackground, 0, 0);
    browserscreen screen(*this);
    screen.Run();
}
