#pragma once
#include <string>

// The word wrap of the typed-out texts (quest dialogue, tutorials). The text
// is measured byte by byte in an off-screen label of the dialogue's width in
// the font it is shown in; the blank before a word that would break over the
// line end becomes a line break, so that the word is typed on the line where
// it ends up instead of jumping there. The languages written in the system
// font are copied unchanged. The result is at most 1,999 bytes, cut on a
// character boundary.
std::string WrapText(const std::string& text, const char* font);
