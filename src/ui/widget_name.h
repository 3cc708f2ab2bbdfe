#pragma once
#include <cstdio>

// A widget of a numbered family, by name: the format has one integer
// conversion ("heart%d", 3 gives "heart3"); the name is cut at 47 bytes.
struct s_WidgetName
{
    char text[48];
    operator const char*() const { return text; }
};

inline s_WidgetName WidgetName(const char* format, int number)
{
    s_WidgetName name;
    int written = snprintf(name.text, sizeof(name.text), format, number);
    if (written < 0)
        name.text[0] = 0;
    return name;
}
