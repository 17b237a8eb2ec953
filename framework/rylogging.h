#ifndef RYLOGGING_H
#define RYLOGGING_H

// Diagnostic lines of the framework (selection, focus, picture rendering, office scripts). Only
// the structure program writes them, and only when enabled, for example with
// QT_LOGGING_RULES="tamrin.framework.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(ryFrameworkLog)

#endif
