#pragma once
// The client's whole run, the body of the program's main: the process-wide
// objects, the window layer's application, the client's start-up and its
// message loop. The end-to-end test runs the same function in a child
// process.

#include <functional>

class CZel_clientApp;

// The exit code of the process: 1 when the process-wide objects or the main
// frame could not be made (a module host that did not load is also shown in
// a box), else the message loop's. Of the command line only the program's
// name is used. `on_running`, when
// given, is called once from the message loop after the start-up (the login
// or first-use window has ended); the end-to-end test drives the windows
// from there.
int RunZelClient(int argc, char** argv, const std::function<void(CZel_clientApp&)>& on_running = {});
