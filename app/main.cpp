// The game: a window on a desktop, or a headless run that writes the last
// frame as PNG (asked for with --headless, or when there is no display).
// The run itself is RunGame (game_run.h), which tests drive in process.
#include <iostream>
#include <string>
#include <vector>

#include "game_run.h"

int main(int argc, char** argv) {
    const int status = RunGame({argv + 1, argv + argc}, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
