#include "pmzdocument.h"

#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pmoptions.h"
#include "rydocumentstream.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// The reader's state for the file being read, restored afterwards: nothing of one file's
// format carries over to the next.
class DocumentReadScope
{
public:
    DocumentReadScope() : m_version(documentReadVersion), m_typed(typedStreamMode)
    {
        documentReadVersion = currentDocumentVersion;
        typedStreamMode = true;
    }
    ~DocumentReadScope()
    {
        documentReadVersion = m_version;
        typedStreamMode = m_typed;
    }
    DocumentReadScope(const DocumentReadScope &) = delete;
    DocumentReadScope &operator=(const DocumentReadScope &) = delete;

private:
    int m_version;
    bool m_typed;
};

RyDocumentFormat pmzFormat()
{
    RyDocumentFormat format;
    format.marker = 1;
    format.product = &pelmirProductConstants();
    format.newerNeedsKnownConnection = true;
    format.readsWindowState = true;
    return format;
}

} // namespace

PmzReadResult readPmzDocument(QIODevice &device, PelmirCollection &collection,
                              PmzFileFields &fields)
{
    const DocumentReadScope scope;
    // An older file's record is not a current one either, so the document record's reader
    // searches the older tags from the start of the file.
    const auto readCollection = [&collection](QDataStream &in) { in >> collection; };
    return readProductDocument(device, pmzFormat(), fields, readCollection, readCollection);
}

bool writePmzDocument(QIODevice &device, const PmzFileFields &fields,
                      const PelmirCollection &collection)
{
    return writeProductDocument(device, pmzFormat(), fields,
                                [&collection](QDataStream &out) { out << collection; });
}
