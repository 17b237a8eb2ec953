#ifndef RYUNDOSTACKTESTER_H
#define RYUNDOSTACKTESTER_H

// Test-only access to RyUndoStack: the programs record no command, so tests fill the lists here.

#include "ryundostack.h"

#include <QString>
#include <QStringList>

class RyUndoStackTester
{
public:
    // Appends a done command (the stack takes it) and makes its group the newest.
    static void record(RyUndoStack &stack, RyUndoCommand *command)
    {
        stack.m_undoList.append(command);
        stack.m_undoGroup = command->group;
    }

    static void setUndoGroup(RyUndoStack &stack, int group) { stack.m_undoGroup = group; }
    static int undoListSize(const RyUndoStack &stack) { return stack.m_undoList.size(); }
    static int redoListSize(const RyUndoStack &stack) { return stack.m_redoList.size(); }
};

// A command that writes what happens to it into a log.
class RyLoggingUndoCommand : public RyUndoCommand
{
public:
    RyLoggingUndoCommand(const QString &name, int group, QStringList *log)
        : RyUndoCommand(group), m_name(name), m_log(log)
    {
    }
    ~RyLoggingUndoCommand() override { m_log->append(QStringLiteral("delete ") + m_name); }

    void undo() override { m_log->append(QStringLiteral("undo ") + m_name); }
    void redo() override { m_log->append(QStringLiteral("redo ") + m_name); }

private:
    QString m_name;
    QStringList *m_log;
};

#endif
