/*
 * Builds the structure program's product constants from the named defaults, changing a few
 * framework switches.
 */
#include "molvaneproduct.h"

const RyProductConstants &molvaneProductConstants()
{
    // A function-local static, so the lambda runs on the first call only and every caller gets the
    // same object.
    static const RyProductConstants product = [] {
        RyProductConstants p =
            namedProductConstants(QStringLiteral("Molvane"), QStringLiteral("mvz"), 6, 2, 4, 0);
        // The framework as the structure program uses it.
        p.writesDebugLines = true;
        p.keepsBaseDoc = false;
        p.graphicRectFactor = 2;
        p.keepsCustomColors = false;
        p.offersTellAFriend = true;
        p.documentFilter = QStringLiteral("Molvane File (*.mvz)");
        p.openFileTitle = QStringLiteral("Open Molvane File");
        p.fixedStartupFolder = true;
        return p;
    }();
    return product;
}
