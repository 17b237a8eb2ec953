#include "molvaneproduct.h"

const RyProductConstants &molvaneProductConstants()
{
    static const RyProductConstants product = [] {
        RyProductConstants p;
        p.productName = QStringLiteral("Molvane");
        p.runTogetherName = QStringLiteral("Molvane");
        p.productNumber = 6;
        p.majorVersion = 2;
        p.minorVersion = 4;
        p.buildNumber = 0;
        p.shortCode = QStringLiteral("mvz");
        p.dataFileName = QStringLiteral("mvz2011.dat");
        p.iconFile = QStringLiteral("Molvane2.ico");
        p.helpFile = QStringLiteral("%APP%/mvz2.chm");
        p.manualFile = QStringLiteral("%APP%/mv2_manl.pdf");
        p.whatsNewFile = QStringLiteral("%APP%/mv2_whatsnew.pdf");
        p.quickReferenceFile = QStringLiteral("%APP%/mv2_card.pdf");
        p.writesDebugLines = true;
        p.keepsBaseDoc = false;
        p.graphicRectFactor = 2;
        p.keepsCustomColors = false;
        p.offersTellAFriend = true;
        p.hasTeacherResources = false;
        p.documentFilter = QStringLiteral("Molvane File (*.mvz)");
        p.openFileTitle = QStringLiteral("Open Molvane File");
        p.fixedStartupFolder = true;
        return p;
    }();
    return product;
}
