/*
 * Holds the global reading mode, 0 and false at start, and a guard that saves it when created and
 * writes it back when destroyed.
 */
#include "mvdocumentmode.h"

int documentStreamVersion = 0;
bool documentStreamCurrent = false;

MvDocumentModeScope::MvDocumentModeScope(int version, bool current)
    : m_version(documentStreamVersion), m_current(documentStreamCurrent)
{
    documentStreamVersion = version;
    documentStreamCurrent = current;
}

MvDocumentModeScope::~MvDocumentModeScope()
{
    documentStreamVersion = m_version;
    documentStreamCurrent = m_current;
}
