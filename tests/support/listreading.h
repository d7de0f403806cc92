// The reading of a LIST answer as it was first written, which split the whole answer again
// from its start for every part, kept to hold the program's one-pass reading against: both must
// give the same list for every answer. And the comparison of two lists entry by entry.
#ifndef RAVELITH_TEST_LISTREADING_H
#define RAVELITH_TEST_LISTREADING_H

#include <string>

class serverentry;

// What metaserver::ReadAnswer does, each part taken with util::GetField from the start, and each
// word and text of a part taken from the part's start as well.
int ReadAnswerPartByPart(const char* bytes, int length, serverentry* head, int* count);

// The first difference between the two lists after their heads (count, links, address, port,
// numbers, texts, names, ping), or an empty text when there is none.
std::string ListDifference(const serverentry* head, int count, const serverentry* otherHead, int otherCount);

#endif
