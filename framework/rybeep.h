#ifndef RYBEEP_H
#define RYBEEP_H

#include <functional>

// Sounds the system bell: undo and redo with nothing to do, "Set As Default", a refused paste.
// Every beep of both programs goes through here so that tests can observe it.
void beep();

// Replaces the bell (tests count the calls instead). An empty function restores
// QApplication::beep.
using RyBeepHook = std::function<void()>;
void setBeepHook(RyBeepHook hook);

#endif
