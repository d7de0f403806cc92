// What a Refresh shows on the status line while it runs, flip by flip, and the port the
// metaserver is asked on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "browserfixture.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "support/flips.h"
#include "support/pictures.h"

namespace {

// The status strip, 800 by 22 at (0, 578).
std::vector<rgb> Strip(SDL_Surface* surface)
{
    // Row by row from y 578 to 599, 800 pixels each, so every strip has 17600 entries and two
    // strips line up pixel for pixel.
    std::vector<rgb> strip;
    for (int y = 578; y < 600; y++)
        for (int x = 0; x < 800; x++)
            strip.push_back(PixelAt(surface, x, y));
    return strip;
}

// The strip as the network background shows it, with the text (if any) printed at (3, 578).
std::vector<rgb> StatusShowing(const char* text)
{
    SDL_Surface* display = Screen.GetSurface();
    // Same colour masks as the display and an alpha mask of 0, so a pixel read from here matches
    // the one the display would hold after the same drawing.
    SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, display->format->Rmask,
                                                 display->format->Gmask, display->format->Bmask, 0);
    SDL_BlitSurface(Menu.networkBackground, nullptr, expected, nullptr);
    if (text != nullptr)
        MenuFont.Print(expected, text, 3, 578, 0);
    std::vector<rgb> strip = Strip(expected);
    SDL_FreeSurface(expected);
    return strip;
}

// Counts the positions where two strips differ; returns -1 when their sizes differ, so a mismatch
// in length never passes as 0.
int Differing(const std::vector<rgb>& a, const std::vector<rgb>& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); i++)
        n += a[i] == b[i] ? 0 : 1;
    return n;
}

class RefreshStatus : public browsertest {
protected:
    void SetUp() override
    {
        browsertest::SetUp();
        // The head entry handed to QueryMetaserver; TearDown empties its list before deleting it.
        head = new serverentry(nullptr);
        // Something else on the line beforehand, which each message replaces.
        FillSurface(Screen.GetSurface(), rgb{1, 2, 3});
        // Recorded on every flip, so flipped holds one strip per flip, in the order they were
        // shown.
        fake::Flips.onFlip = [this](SDL_Surface* shown) { flipped.push_back(Strip(shown)); };
    }
    void TearDown() override
    {
        metaserver::EmptyList(head);
        delete head;
        browsertest::TearDown();
    }

    void Query()
    {
        int count = 0;
        // Whatever the query writes to stderr is captured and dropped, keeping the test output
        // quiet.
        testing::internal::CaptureStderr();
        Menu.QueryMetaserver(head, &count);
        testing::internal::GetCapturedStderr();
    }

    serverentry* head = nullptr;
    std::vector<std::vector<rgb>> flipped;
};

}

TEST_F(RefreshStatus, AsksOnPort8855AndShowsEachStep)
{
    peer listener(MetaHost(), 8855);
    Query();
    ASSERT_EQ(listener.Receive(), 1);
    // Nine bytes: the word and its terminating NUL.
    EXPECT_EQ(listener.received[0].bytes, std::string("GIVELIST", 9));

    // A nullptr entry means the bare network background, so the second flip must show the line
    // cleared with no text.
    const char* shown[] = {"Resolving metaserver...", nullptr, "Contacting metaserver..."};
    ASSERT_EQ(flipped.size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Differing(flipped[i], StatusShowing(shown[i])), 0) << "flip " << i;
    // Left restored for the screen's next frame.
    EXPECT_EQ(Differing(Strip(Screen.GetSurface()), StatusShowing(nullptr)), 0);
}

TEST_F(RefreshStatus, AHostThatDoesNotResolveLeavesItsMessage)
{
    // Octets above 255 make this name impossible to resolve.
    metaserver::Host = "999.999.999.999";
    Query();
    ASSERT_EQ(flipped.size(), 2u);
    EXPECT_EQ(Differing(flipped[0], StatusShowing("Resolving metaserver...")), 0);
    const std::vector<rgb> message = StatusShowing("Couldn't resolve. Are you online?");
    EXPECT_EQ(Differing(flipped[1], message), 0);
    EXPECT_EQ(Differing(Strip(Screen.GetSurface()), message), 0);
    EXPECT_EQ(StatusTimer, 300);
}
