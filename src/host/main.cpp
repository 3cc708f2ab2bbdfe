// Desktop host: stands in for the phone's start-up glue.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace
{
struct s_Options
{
    std::string data = "data";
    std::string save = "save";
    int frames = 120;
};

int Usage(const char* error)
{
    fprintf(stderr, "hollowmere: %s\n", error);
    fprintf(stderr, "usage: hollowmere [--data DIR] [--save DIR] [--frames N]\n");
    return 2;
}
}

int main(int argc, char** argv)
{
    s_Options options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage(("option needs a value: " + arg).c_str());
        std::string value = argv[++i];
        if (arg == "--data")
            options.data = value;
        else if (arg == "--save")
            options.save = value;
        else if (arg == "--frames")
            options.frames = atoi(value.c_str());
        else
            return Usage(("unknown option: " + arg).c_str());
    }
    eng::FileUtils::getInstance()->setPackageRoot(options.data);
    eng::FileUtils::getInstance()->setWritablePath(options.save);
    printf("summary: frames=%d\n", options.frames);
    return 0;
}
