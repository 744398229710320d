// The game binary; everything it does lives in minimart_app so the tests can reach it.
#include "app/App.h"

int main(int argc, char** argv) { return mm::app::runMain(argc, argv); }
