#ifndef MVLOGGING_H
#define MVLOGGING_H

// Diagnostic lines of the structure program (painting, clicks, stream look-ahead, building).
// Off unless enabled, for example with QT_LOGGING_RULES="molvane.structure.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(mvStructureLog)

#endif
