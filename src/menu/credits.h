// The credits' text: 64 lines in screen order, 30 pixels apart; a blank line is "".
#ifndef RAVELITH_CREDITS_H
#define RAVELITH_CREDITS_H

const int creditLineCount = 64;

extern const char* const CreditLines[creditLineCount];

#endif
