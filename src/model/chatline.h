// One line of chat history (at most 99 characters) in a singly linked list, oldest first. The
// match screen creates six when it opens, links and unlinks them, and frees them when it closes.
#ifndef RAVELITH_CHATLINE_H
#define RAVELITH_CHATLINE_H

class chatline {
public:
    static const int textLength = 99;

    chatline();
    ~chatline();

    // Keeps at most the first 99 characters.
    void SetText(const char* line);
    const char* GetText();

    chatline* next;
    char text[textLength + 1];
};

#endif
