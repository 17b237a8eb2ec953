/*
 * Sends every beep to an optional hook kept in a function-local static, falling back to
 * QApplication::beep when the hook is empty.
 */
#include "rybeep.h"

#include <QApplication>

#include <utility>

namespace {

RyBeepHook &beepHook()
{
    static RyBeepHook hook;
    return hook;
}

} // namespace

void beep()
{
    const RyBeepHook &hook = beepHook();
    if (hook)
        hook();
    else
        QApplication::beep();
}

void setBeepHook(RyBeepHook hook)
{
    beepHook() = std::move(hook);
}
