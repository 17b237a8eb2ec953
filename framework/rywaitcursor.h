#ifndef RYWAITCURSOR_H
#define RYWAITCURSOR_H

// The wait cursor for as long as the object lives: a document being read or written.
class RyWaitCursor
{
public:
    RyWaitCursor();
    ~RyWaitCursor();
    RyWaitCursor(const RyWaitCursor &) = delete;
    RyWaitCursor &operator=(const RyWaitCursor &) = delete;
};

#endif
