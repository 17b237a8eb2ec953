#ifndef RYUNDOSTACK_H
#define RYUNDOSTACK_H

#include <QVector>

// One undoable command. Commands carry the number of the group they belong to; one Undo or
// Redo of the user takes back or repeats a whole group.
class RyUndoCommand
{
public:
    explicit RyUndoCommand(int group = 0) : group(group) {}
    virtual ~RyUndoCommand() = default;
    RyUndoCommand(const RyUndoCommand &) = delete;
    RyUndoCommand &operator=(const RyUndoCommand &) = delete;

    virtual void undo() = 0;
    virtual void redo() = 0;

    int group;
};

// The grouped undo history of one graphic. It owns the commands in its two lists.
// Nothing in the programs records a command yet, so the stack has no operation that adds one.
//
// One Undo: beginUndo; undo() every command that popUndo returns until it returns null;
// endUndo. One Redo: the same with beginRedo, popRedo, redo() and endRedo.
class RyUndoStack
{
public:
    // Results of beginUndo and endUndo.
    enum Result { Done = 0, Busy = 1, NotUndoing = 2, NothingToUndo = 4 };

    RyUndoStack() = default;
    ~RyUndoStack();
    RyUndoStack(const RyUndoStack &) = delete;
    RyUndoStack &operator=(const RyUndoStack &) = delete;

    // Number of the newest group that can be undone; 0 when there is nothing to undo.
    int undoGroup() const { return m_undoGroup; }
    // 0 when there is nothing to redo.
    int redoCount() const;

    // Busy while an undo or redo is running; else NothingToUndo or Done.
    int beginUndo();
    // The next command of the undo group, moved to the redo list; null when the group is done.
    RyUndoCommand *popUndo();
    // NotUndoing without beginUndo; else lowers the undo group (never below 0).
    int endUndo();

    // Always Done; does nothing while an undo or redo is running.
    int beginRedo();
    RyUndoCommand *popRedo();
    int endRedo();

    void clearUndo();
    void clearRedo();

private:
    friend class RyUndoStackTester; // defined by the tests only, to fill the lists

    bool m_undoing = false;
    bool m_redoing = false;
    int m_undoGroup = 0;
    int m_redoGroup = 0;
    QVector<RyUndoCommand *> m_undoList; // done commands, oldest first
    QVector<RyUndoCommand *> m_redoList; // undone commands, the next to redo last
};

#endif
