/*
 * Keeps a chat line's text in a fixed buffer, cutting copies at 99 characters and treating null as
 * an empty line.
 */
#include "model/chatline.h"

#include <cstring>

chatline::chatline() : next(nullptr)
{
    std::memset(text, 0, sizeof text);
}

chatline::~chatline() {}

void chatline::SetText(const char* line)
{
    if (line == nullptr) {
        text[0] = '\0';
        return;
    }
    const size_t length = strnlen(line, textLength);
    std::memcpy(text, line, length);
    text[length] = '\0';
}

const char* chatline::GetText()
{
    return text;
}
