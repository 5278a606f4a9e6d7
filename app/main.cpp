#include <cstdio>

int main() {
    std::puts("game: the front end is not built yet");
    return 0;
}
