// The desktop program. Until the main window exists it tells where its folders are and exits.
#include <cstdio>

int main()
{
    std::printf("Lumivale %s\n", LUMIVALE_VERSION);
    return 0;
}
