// lumivale-cli: publishing and SWF tools without the window.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("lumivale-cli %s\n", LUMIVALE_VERSION);
        return 0;
    }
    std::printf("usage: lumivale-cli --version | --help\n");
    return argc > 1 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
