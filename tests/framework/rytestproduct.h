#ifndef RYTESTPRODUCT_H
#define RYTESTPRODUCT_H

// An invented product for the framework's tests, so that no test holds a copy of a real
// program's constants. The framework's switches follow the flag: equation-like (one graphic
// rectangle, a base document, custom colours, teacher resources) or structure-like (debug lines,
// twice the graphic rectangle, tell-a-friend, a fixed start-up folder). The two differ in their
// versions too, so each has its own settings store. The help files do not exist.

#include "ryproduct.h"

inline const RyProductConstants &fictionalProduct(bool structureLike = false)
{
    static const auto make = [](bool structure) {
        RyProductConstants p;
        p.productName = QStringLiteral("Quillon");
        p.runTogetherName = QStringLiteral("Quillon");
        p.productNumber = structure ? 12 : 11;
        p.majorVersion = structure ? 7 : 3;
        p.minorVersion = structure ? 2 : 7;
        p.buildNumber = structure ? 0 : 1;
        p.shortCode = QStringLiteral("qlz");
        p.dataFileName = QStringLiteral("qlz2020.dat");
        p.iconFile = QStringLiteral("Quillon.ico");
        p.helpFile = QStringLiteral("%APP%/qlz.chm");
        p.manualFile = QStringLiteral("%APP%/ql_manl.pdf");
        p.whatsNewFile = QStringLiteral("%APP%/ql_whatsnew.pdf");
        p.quickReferenceFile = QStringLiteral("%APP%/ql_card.pdf");
        p.writesDebugLines = structure;
        p.keepsBaseDoc = !structure;
        p.graphicRectFactor = structure ? 2 : 1;
        p.keepsCustomColors = !structure;
        p.offersTellAFriend = structure;
        p.hasTeacherResources = !structure;
        p.documentFilter = structure ? QStringLiteral("Quillon File (*.qlz)")
                                     : QStringLiteral("Quillon (*.qlz)");
        p.openFileTitle = structure ? QStringLiteral("Open Quillon File")
                                    : QStringLiteral("Open File");
        p.fixedStartupFolder = structure;
        return p;
    };
    static const RyProductConstants equationLike = make(false);
    static const RyProductConstants structureLike_ = make(true);
    return structureLike ? structureLike_ : equationLike;
}

#endif
