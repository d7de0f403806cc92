// Taking text lines apart into fields and numbers, copying a text, and fixed-size integers in
// files.
// Stateless: every string handed back is a new array that the caller releases with delete[].
#ifndef RAVELITH_UTIL_H
#define RAVELITH_UTIL_H

#include <cstdint>
#include <cstdio>

namespace util {

// The signed number at or after index start: the first run of digits, negated when an odd
// number of '-' stand between start and that run. -1 when there is no digit (or start is
// outside the text). Counted in 32 bits, wrapping around.
int ParseInt(const char* text, int start);

// Field n of the text split at every separator (field 0 starts the text); null when the text
// ends before the field begins or the field is empty.
char* GetField(const char* text, char separator, int n);

// 1 when field n of the text split at spaces is exactly the word, else 0.
int FieldEquals(const char* text, int n, const char* word);

// Field n read with ParseInt from its first character; -1 when the field is missing or empty.
int FieldInt(const char* text, char separator, int n);

// Fields 0 to count - 1 read as FieldInt reads them, into values, in one walk along the text.
void FieldInts(const char* text, char separator, int count, int* values);

// Everything after the n-th separator (the whole text for n <= 0); null when that is empty
// or the text has fewer separators.
char* GetRest(const char* text, char separator, int n);

// A copy of the whole text.
char* Copy(const char* text);

// Four bytes, least significant first. 1 when all four were read; the value is left alone otherwise.
int ReadLE32(FILE* file, int32_t* value);

// Two bytes, most significant first. 1 when both were written.
int Write16(FILE* file, uint16_t value);

// Two bytes, most significant first. 1 when both were read; the value is left alone otherwise.
int Read16(FILE* file, uint16_t* value);

}

#endif
