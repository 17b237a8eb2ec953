#ifndef MVDOCUMENTMODE_H
#define MVDOCUMENTMODE_H

// The reading mode of the structure document being read, which every record reader consults:
// 2 and true for a file with the current header, 1 and false for a legacy single-drawing file,
// 0 and false before the first file. The legacy raw readers do nothing while the mode is current.

extern int documentStreamVersion;
extern bool documentStreamCurrent;

// Sets the reading mode for the life of the scope and restores the earlier one afterwards, so
// that a failed or nested read cannot leave a stale mode behind.
class MvDocumentModeScope
{
public:
    MvDocumentModeScope(int version, bool current);
    ~MvDocumentModeScope();

    MvDocumentModeScope(const MvDocumentModeScope &) = delete;
    MvDocumentModeScope &operator=(const MvDocumentModeScope &) = delete;

private:
    int m_version;
    bool m_current;
};

#endif
