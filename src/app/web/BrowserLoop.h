// The run in a browser: the browser calls each frame (requestAnimationFrame), so the run's state lives on
// the heap and runGame never returns to its caller. The page's script (web/pre.js) keeps the store's folder
// on IndexedDB.
#pragma once
#include <memory>

#include "app/Runner.h"

namespace mm {
class Backend;
class CaptureSink;
class SqliteSettings;
}  // namespace mm

namespace mm::app::web {

// Takes everything the run needs and hands the frame loop to the browser. Does not return: the stack below it
// is unwound, its destructors run (the browser's own exceptions do that), so nothing the frames use may live
// there.
[[noreturn]] void runInBrowser(std::unique_ptr<Backend> backend, std::unique_ptr<SqliteSettings> store,
                               std::shared_ptr<CaptureSink> record, LoopConfig loop);

}  // namespace mm::app::web
