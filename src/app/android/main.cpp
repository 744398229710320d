// The game as Android starts it: SDL's activity loads libmain.so and calls SDL_main on its own thread.
#include "app/App.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return mm::app::runMain(argc, argv);
}
