#pragma once

// Asks the application to end once control returns to its event loop. Data
// code uses it where the program must stop (a missing TUVRA.ini); the
// request also holds when it is made before the event loop has started.
namespace Termination {

void request();
bool requested();
// Tests start every case with no request pending.
void clear();

// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C) end the event
// loop normally, so the private temporary folder is removed as on any exit.
// Needs a running QCoreApplication.
void onSignalsQuit();

} // namespace Termination
