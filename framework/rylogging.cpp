#include "rylogging.h"

// Debug lines are off unless a logging rule turns them on; warnings still show.
Q_LOGGING_CATEGORY(ryFrameworkLog, "tamrin.framework", QtInfoMsg)
