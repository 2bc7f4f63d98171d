#pragma once

#include <functional>

// The desktop program from start to end: application, dialogs, the windows of
// every subsystem, the connections and the main window, until the event loop
// ends. `aposMostrar` runs once the main window is shown, before the loop.
int executaPrograma(int argc, char** argv, const std::function<void()>& aposMostrar = {});
