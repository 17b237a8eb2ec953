/*
 * Moves commands between the undo and redo lists one group at a time. Each pass is bracketed by a
 * begin call and an end call, and two group counters track which group comes next in each
 * direction. popUndo and popRedo hand over a command only while their begin call is active, and
 * only while the last command of the list still belongs to the current group.
 */
#include "ryundostack.h"

RyUndoStack::~RyUndoStack()
{
    clearRedo();
    clearUndo();
}

int RyUndoStack::redoCount() const
{
    return m_redoList.isEmpty() ? 0 : m_redoGroup - m_undoGroup;
}

int RyUndoStack::beginUndo()
{
    if (m_undoing || m_redoing)
        return Busy;
    m_undoing = true;
    // The undoing flag is set even when NothingToUndo is returned, so endUndo must still follow.
    return m_undoGroup == 0 ? NothingToUndo : Done;
}

RyUndoCommand *RyUndoStack::popUndo()
{
    if (!m_undoing || m_undoList.isEmpty())
        return nullptr;
    RyUndoCommand *cmd = m_undoList.last();
    if (cmd->group != m_undoGroup)
        return nullptr;
    m_undoList.removeLast();
    m_redoList.append(cmd);
    m_redoGroup = cmd->group;
    return cmd;
}

int RyUndoStack::endUndo()
{
    if (!m_undoing)
        return NotUndoing;
    m_undoing = false;
    if (m_undoGroup > 0)
        --m_undoGroup;
    return Done;
}

int RyUndoStack::beginRedo()
{
    if (!m_undoing && !m_redoing)
        m_redoing = true;
    return Done;
}

RyUndoCommand *RyUndoStack::popRedo()
{
    if (!m_redoing || m_redoList.isEmpty())
        return nullptr;
    RyUndoCommand *cmd = m_redoList.last();
    if (cmd->group != m_redoGroup)
        return nullptr;
    m_redoList.removeLast();
    m_undoList.append(cmd);
    m_undoGroup = cmd->group;
    return cmd;
}

int RyUndoStack::endRedo()
{
    if (m_redoing) {
        ++m_redoGroup;
        m_redoing = false;
    }
    return Done;
}

void RyUndoStack::clearUndo()
{
    qDeleteAll(m_undoList);
    m_undoList.clear();
}

void RyUndoStack::clearRedo()
{
    qDeleteAll(m_redoList);
    m_redoList.clear();
}
