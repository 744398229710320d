// `minimart` from argv to exit status: parse, start up, run (or work on the settings store), shut down.
#pragma once

namespace mm::app {

// Exit statuses: 0 done, 1 failed (a file, the window, the first scene), 2 bad command line or script,
// 3 the input script failed while playing.
int runMain(int argc, char** argv);

}  // namespace mm::app
