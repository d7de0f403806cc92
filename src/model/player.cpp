/*
 * Starts a side with no blocks, zeroed slots and an empty nick, and guards the two members whose
 * range matters: the nick's length and the selected slot.
 */
#include "model/player.h"

#include <cstring>

player::player() : moveRepeat(0), shot(0), canShoot(1), score(0), lines(0), ping(9999), newGame(0), selection(0)
{
    for (int i = 0; i < blockCount; i++)
        blocks[i] = nullptr;
    std::memset(slots, 0, sizeof slots);
    std::memset(nick, 0, sizeof nick);
}

int player::SetNick(const char* text)
{
    if (text == nullptr)
        return 0;
    const size_t length = strnlen(text, nickLength + 1);
    if (length > static_cast<size_t>(nickLength))
        return 0;
    std::memcpy(nick, text, length);
    nick[length] = '\0';
    return 1;
}

const char* player::GetNick()
{
    return nick;
}

void player::SetSelection(int number)
{
    unsigned char value = static_cast<unsigned char>(number);
    // Example: -1 casts to 255, which is reduced by fives to 0.
    while (value > 4)
        value = static_cast<unsigned char>(value - 5);
    selection = value;
}

int player::GetSelection()
{
    return selection;
}
