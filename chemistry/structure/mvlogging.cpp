/*
 * Defines the structure log category, enabled from info level up.
 */
#include "mvlogging.h"

Q_LOGGING_CATEGORY(mvStructureLog, "molvane.structure", QtInfoMsg)
