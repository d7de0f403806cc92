// The answers to a join, as both clients' Connect read them: datagrams until the first one that
// accepts or refuses. A refusal's reason is a text of its own, and nothing else leaves a reason.
#include <cstring>
#include <string>

#include "client/handshake.h"
#include "client/lines.h"
#include "support/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* reason = nullptr;
    fuzzing::ForEachDatagram(data, size, lines::packetSize, [&reason](const char* datagram, int length) {
        const int answer = handshake::Answer(datagram, length, &reason);
        fuzzing::Check(answer >= -1 && answer <= 1, "an answer accepts, refuses or is none");
        fuzzing::Check(answer == 0 || reason == nullptr, "only a refusal gives a reason");
        if (answer == 0 && reason != nullptr) {
            const std::string text(datagram, strnlen(datagram, static_cast<size_t>(length)));
            const size_t space = text.find(' ');
            fuzzing::Check(space != std::string::npos && text.compare(space + 1, std::string::npos, reason) == 0 &&
                               reason[0] != '\0',
                           "a reason is the rest of its line after the first space");
        }
        // The wait ends at the first acceptance or refusal.
        return answer == -1;
    });
    delete[] reason;
    return 0;
}
