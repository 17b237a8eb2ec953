#include "pelmirproduct.h"

const RyProductConstants &pelmirProductConstants()
{
    static const RyProductConstants product = [] {
        RyProductConstants p;
        p.productName = QStringLiteral("Pelmir");
        p.runTogetherName = QStringLiteral("Pelmir");
        p.productNumber = 1;
        p.majorVersion = 5;
        p.minorVersion = 8;
        p.buildNumber = 1;
        p.shortCode = QStringLiteral("pmz");
        p.dataFileName = QStringLiteral("pmz2011.dat");
        p.iconFile = QStringLiteral("Pelmir5.ico");
        p.helpFile = QStringLiteral("%APP%/pmz5.chm");
        p.manualFile = QStringLiteral("%APP%/pm5_manl.pdf");
        p.whatsNewFile = QStringLiteral("%APP%/pm5_whatsnew.pdf");
        p.quickReferenceFile = QStringLiteral("%APP%/pm5_card.pdf");
        p.writesDebugLines = false;
        p.keepsBaseDoc = true;
        p.graphicRectFactor = 1;
        p.keepsCustomColors = true;
        p.offersTellAFriend = false;
        p.hasTeacherResources = true;
        p.documentFilter = QStringLiteral("Pelmir (*.pmz)");
        p.openFileTitle = QStringLiteral("Open File");
        p.fixedStartupFolder = false;
        return p;
    }();
    return product;
}
