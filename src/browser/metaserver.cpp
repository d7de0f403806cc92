#include "browser/metaserver.h"

#include <cstdio>
#include <cstring>

#include "browser/serverentry.h"
#include "platform/font.h"
#include "platform/net.h"
#include "platform/util.h"

namespace metaserver {

const char* Host = "ravelith-meta.example.org";

const char* (*ReverseLookup)(const IPaddress* address) = SDLNet_ResolveIP;

namespace {

const char partSeparator = 0x02;
const char textSeparator = 0x01;
// Names wider than the column are cut to "..." and an end of at most endWidth pixels.
const int nameColumnWidth = 270;
const int endWidth = 260;

}

void EmptyList(serverentry* head)
{
    serverentry* entry = head->next;
    while (entry != nullptr) {
        serverentry* next = entry->next;
        delete entry;
        entry = next;
    }
}

void ReadEntry(serverentry* entry, const char* entryText)
{
    // The seven words in one walk, without copies: address, port, dedicated, lightning, minutes,
    // player count, followers.
    int words[7];
    util::FieldInts(entryText, ' ', 7, words);
    // The address and port stand in their wire bytes read least significant first.
    const Uint32 hostWord = static_cast<Uint32>(words[0]);
    const Uint32 portWord = static_cast<Uint32>(words[1]);
    const Uint8 hostBytes[4] = {static_cast<Uint8>(hostWord), static_cast<Uint8>(hostWord >> 8),
                                static_cast<Uint8>(hostWord >> 16), static_cast<Uint8>(hostWord >> 24)};
    const Uint8 portBytes[2] = {static_cast<Uint8>(portWord), static_cast<Uint8>(portWord >> 8)};
    std::memcpy(&entry->host, hostBytes, 4);
    std::memcpy(&entry->port, portBytes, 2);
    entry->dedicated = words[2];
    entry->lightning = words[3];
    entry->minutes = words[4];
    entry->count = words[5];
    entry->followers = words[6];
    // The two texts are the fields after the first text separator, which is looked for once.
    const char* texts = std::strchr(entryText, textSeparator);
    entry->text1 = texts != nullptr ? util::GetField(texts + 1, textSeparator, 0) : nullptr;
    entry->text2 = texts != nullptr ? util::GetField(texts + 1, textSeparator, 1) : nullptr;
}

void Name(serverentry* entry, const char* lookedUp)
{
    if (lookedUp == nullptr) {
        Uint8 a, b, c, d;
        net::SplitAddress(entry->host, &a, &b, &c, &d);
        char dotted[16];
        std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", a, b, c, d);
        entry->name = util::Copy(dotted);
        return;
    }
    entry->name = util::Copy(lookedUp);
    if (ChatFont.TextWidth(lookedUp) <= nameColumnWidth)
        return;
    const int length = static_cast<int>(std::strlen(lookedUp));
    int start = length;
    int width = 0;
    while (start > 0) {
        const int w = ChatFont.CharWidth(static_cast<unsigned char>(lookedUp[start - 1]));
        if (width + w > endWidth)
            break;
        width += w;
        start--;
    }
    if (start == length)
        start = length - 1;
    entry->shortName = new char[3 + (length - start) + 1];
    std::sprintf(entry->shortName, "...%s", lookedUp + start);
}

int ReadAnswer(const char* bytes, int length, serverentry* head, int* count)
{
    if (bytes == nullptr || length <= 0)
        return 0;
    length = net::TextLength(bytes, length);
    char* text = new char[length + 1];
    std::memcpy(text, bytes, static_cast<size_t>(length));
    text[length] = '\0';
    if (!util::FieldEquals(text, 0, "LIST")) {
        delete[] text;
        return 0;
    }

    EmptyList(head);
    *count = 0;
    serverentry* last = head;
    // One walk along the text: each part starts after the separator that ended the one before,
    // and the first missing or empty part ends the reading. The text is a copy of our own, so
    // each part is ended where it stands instead of being copied out.
    for (char* separator = std::strchr(text, partSeparator); separator != nullptr;) {
        char* part = separator + 1;
        separator = std::strchr(part, partSeparator);
        if (separator == part || *part == '\0')
            break;
        if (separator != nullptr)
            *separator = '\0';
        (*count)++;
        serverentry* entry = new serverentry(last);
        last->next = entry;
        last = entry;
        ReadEntry(entry, part);
        const IPaddress address = entry->Address();
        Name(entry, ReverseLookup(&address));
    }
    delete[] text;
    return 1;
}

}
