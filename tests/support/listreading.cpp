/*
 * Rebuilds a server list from a LIST answer by splitting the whole text afresh for every part and
 * every word, so the result can be held against metaserver's own reader. It also compares two such
 * lists entry by entry. ReadAnswerPartByPart appends one serverentry per part after the last,
 * fills it through ReadEntryFieldByField and names it by reverse lookup. ListDifference walks both
 * lists in step and reports the first mismatch as text.
 */
#include "support/listreading.h"

#include <cstring>

#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "platform/util.h"

namespace {

// A field read as a number the way it was first done: copied out, then parsed; -1 when missing.
int CopiedFieldInt(const char* text, int n)
{
    // GetField hands back an array this function frees after parsing; a missing field gives null
    // and so -1.
    char* field = util::GetField(text, ' ', n);
    if (field == nullptr)
        return -1;
    const int value = util::ParseInt(field, 0);
    delete[] field;
    return value;
}

// What metaserver::ReadEntry does, each word and text taken from the entry's start.
void ReadEntryFieldByField(serverentry* entry, const char* entryText)
{
    // A missing word's -1 becomes all ones here, so each of its bytes is 255.
    const Uint32 hostWord = static_cast<Uint32>(CopiedFieldInt(entryText, 0));
    const Uint32 portWord = static_cast<Uint32>(CopiedFieldInt(entryText, 1));
    // Words are laid into host and port lowest byte first, whatever the machine's order; a port
    // word of 0x1234 stores 0x34 then 0x12.
    const Uint8 hostBytes[4] = {static_cast<Uint8>(hostWord), static_cast<Uint8>(hostWord >> 8),
                                static_cast<Uint8>(hostWord >> 16), static_cast<Uint8>(hostWord >> 24)};
    const Uint8 portBytes[2] = {static_cast<Uint8>(portWord), static_cast<Uint8>(portWord >> 8)};
    std::memcpy(&entry->host, hostBytes, 4);
    std::memcpy(&entry->port, portBytes, 2);
    entry->dedicated = CopiedFieldInt(entryText, 2);
    entry->lightning = CopiedFieldInt(entryText, 3);
    entry->minutes = CopiedFieldInt(entryText, 4);
    entry->count = CopiedFieldInt(entryText, 5);
    entry->followers = CopiedFieldInt(entryText, 6);
    entry->text1 = util::GetField(entryText, 0x01, 1);
    entry->text2 = util::GetField(entryText, 0x01, 2);
}

}

int ReadAnswerPartByPart(const char* bytes, int length, serverentry* head, int* count)
{
    // Null or empty input returns 0 and leaves the list and count untouched.
    if (bytes == nullptr || length <= 0)
        return 0;
    // Only bytes before the first NUL count: length 10 with a NUL at index 6 becomes 6.
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(length));
    if (nul != nullptr)
        length = static_cast<int>(static_cast<const char*>(nul) - bytes);
    char* text = new char[length + 1];
    std::memcpy(text, bytes, static_cast<size_t>(length));
    text[length] = '\0';
    // An answer whose first space-separated word is not LIST returns 0 before the old list is
    // emptied.
    if (!util::FieldEquals(text, 0, "LIST")) {
        delete[] text;
        return 0;
    }

    metaserver::EmptyList(head);
    *count = 0;
    serverentry* last = head;
    // Parts are fields 1 onward on byte 2, field 0 holding the start with LIST; the first missing
    // field ends the loop.
    for (int n = 1;; n++) {
        char* part = util::GetField(text, 0x02, n);
        if (part == nullptr)
            break;
        (*count)++;
        serverentry* entry = new serverentry(last);
        last->next = entry;
        last = entry;
        ReadEntryFieldByField(entry, part);
        // The lookup runs only after the fields are read, as it takes the entry's Address().
        const IPaddress address = entry->Address();
        metaserver::Name(entry, metaserver::ReverseLookup(&address));
        delete[] part;
    }
    delete[] text;
    return 1;
}

namespace {

std::string Text(const char* text)
{
    // A null text shows as (none), anything else in quotes, so null and empty texts differ.
    return text == nullptr ? "(none)" : "\"" + std::string(text) + "\"";
}

}

std::string ListDifference(const serverentry* head, int count, const serverentry* otherHead, int otherCount)
{
    if (count != otherCount)
        return "count " + std::to_string(count) + " against " + std::to_string(otherCount);
    const serverentry* e = head->next;
    const serverentry* o = otherHead->next;
    const serverentry* previous = head;
    const serverentry* otherPrevious = otherHead;
    for (int i = 0; e != nullptr || o != nullptr; i++, e = e->next, o = o->next) {
        const std::string at = "entry " + std::to_string(i) + ": ";
        if (e == nullptr || o == nullptr)
            return at + (e == nullptr ? "missing" : "one too many");
        // Each entry's prev must be the one just passed, the head for entry 0.
        if (e->prev != previous || o->prev != otherPrevious)
            return at + "not linked back to the entry before it";
        const struct {
            const char* what;
            long long value, other;
        } numbers[] = {
            {"host", e->host, o->host},
            {"port", e->port, o->port},
            {"dedicated", e->dedicated, o->dedicated},
            {"lightning", e->lightning, o->lightning},
            {"minutes", e->minutes, o->minutes},
            {"count", e->count, o->count},
            {"followers", e->followers, o->followers},
            {"ping", e->ping, o->ping},
            {"ping sent", e->pingSent, o->pingSent},
        };
        for (const auto& n : numbers)
            if (n.value != n.other)
                return at + n.what + " " + std::to_string(n.value) + " against " + std::to_string(n.other);
        const struct {
            const char* what;
            const char *text, *other;
        } texts[] = {
            {"text 1", e->text1, o->text1},
            {"text 2", e->text2, o->text2},
            {"name", e->name, o->name},
            {"short name", e->shortName, o->shortName},
        };
        // Texts are compared by content through Text, not by pointer.
        for (const auto& t : texts)
            if (Text(t.text) != Text(t.other))
                return at + t.what + " " + Text(t.text) + " against " + Text(t.other);
        previous = e;
        otherPrevious = o;
    }
    return "";
}
