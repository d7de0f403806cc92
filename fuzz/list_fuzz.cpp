// The metaserver's LIST answers, several datagrams an input, read as the query reads them into
// the server list, with every reverse lookup answered by a stub instead of the name service.
// After each datagram the list must be one the screen can walk and draw: linked both ways from
// its head, as long as the count says, each entry named by a text of its own, and a shortened
// name only for a name too wide for its column. And it must be the list that the reading as it
// was first written, splitting the whole answer again from its start for every part, makes of
// the same datagrams, entry by entry.
#include <cstring>
#include <string>
#include <vector>

#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "platform/font.h"
#include "support/fuzzing.h"
#include "support/listreading.h"

namespace {

// What the query's receive packet takes of one answer.
const size_t packetBytes = 64000;
const int nameColumnWidth = 270;
const int endWidth = 260;

// Reverse names chosen by the address's last byte: none, an empty one, short ones, and ones too
// wide for the name column, some with bytes the chat font has no glyph for. Like SDL_net's, the
// answer lives in one buffer that the next lookup overwrites.
char lookedUp[1200];

const char* StubLookup(const IPaddress* address)
{
    const unsigned which = (address->host >> 24) % 6;
    std::string name;
    switch (which) {
    case 0:
        return nullptr;
    case 1:
        break;
    case 2:
        name = "game.example.org";
        break;
    case 3:
        name = std::string(60, 'W');
        break;
    case 4:
        name = std::string(1100, 'i') + "\xff\x80\x01" + "end";
        break;
    default:
        name = "\xe5\xe4\xf6-" + std::string(address->port % 200, 'm');
        break;
    }
    std::strcpy(lookedUp, name.c_str());
    return lookedUp;
}

int Width(const char* text)
{
    return ChatFont.TextWidth(text);
}

void CheckList(serverentry* head, int count)
{
    int n = 0;
    serverentry* previous = head;
    for (serverentry* e = head->next; e != nullptr; e = e->next) {
        fuzzing::Check(e->prev == previous, "each entry links back to the one before it");
        fuzzing::Check(e->name != nullptr && e->name != lookedUp, "each entry has a name of its own");
        fuzzing::Check(e->text1 == nullptr || e->text1[0] != '\0', "a text is missing or not empty");
        fuzzing::Check(e->text2 == nullptr || e->text2[0] != '\0', "a text is missing or not empty");
        fuzzing::Check(e->ping == 0, "no entry has a ping before it is pinged");
        const bool wide = Width(e->name) > nameColumnWidth;
        fuzzing::Check(wide == (e->shortName != nullptr), "only a name too wide for its column is shortened");
        if (e->shortName != nullptr) {
            const size_t length = std::strlen(e->shortName);
            const char* end = e->shortName + 3;
            fuzzing::Check(length > 3 && std::strncmp(e->shortName, "...", 3) == 0, "a short name is dots and an end");
            fuzzing::Check(std::strcmp(e->name + std::strlen(e->name) - (length - 3), end) == 0,
                           "a short name ends as the name does");
            fuzzing::Check(length == 4 || Width(end) <= endWidth, "a short name's end fits beside the dots");
        }
        previous = e;
        n++;
    }
    fuzzing::Check(n == count, "the count is the number of entries");
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::StartVideo();
    // The program's own chat font measures the names.
    fuzzing::InSourceTree([] { ChatFont.Initialize(1); });
    metaserver::ReverseLookup = StubLookup;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    serverentry* head = new serverentry(nullptr);
    serverentry* reference = new serverentry(nullptr);
    int count = 0;
    int referenceCount = 0;
    fuzzing::ForEachDatagram(data, size, packetBytes, [&](const char* datagram, int length) {
        std::vector<serverentry*> before;
        for (serverentry* e = head->next; e != nullptr; e = e->next)
            before.push_back(e);
        const int answer = metaserver::ReadAnswer(datagram, length, head, &count);
        if (answer == 0) {
            std::vector<serverentry*> after;
            for (serverentry* e = head->next; e != nullptr; e = e->next)
                after.push_back(e);
            fuzzing::Check(after == before, "a datagram that is no answer leaves the list alone");
        }
        CheckList(head, count);
        const int referenceAnswer = ReadAnswerPartByPart(datagram, length, reference, &referenceCount);
        fuzzing::Check(answer == referenceAnswer, "the reading in one walk takes the same datagrams as answers");
        fuzzing::Check(ListDifference(head, count, reference, referenceCount).empty(),
                       "the reading in one walk gives the same list as the reading part by part");
        return true;
    });
    metaserver::EmptyList(head);
    delete head;
    metaserver::EmptyList(reference);
    delete reference;
    return 0;
}
