/*
 * Builds the equation editor's product constants once, from the named framework defaults, adding
 * teacher resources and the document file filter and open title.
 */
#include "pelmirproduct.h"

const RyProductConstants &pelmirProductConstants()
{
    // A function-local static: the lambda runs on the first call only, and each later call returns
    // the same object.
    static const RyProductConstants product = [] {
        RyProductConstants p =
            namedProductConstants(QStringLiteral("Pelmir"), QStringLiteral("pmz"), 1, 5, 8, 1);
        // Otherwise the framework's defaults are the equation program's.
        p.hasTeacherResources = true;
        p.documentFilter = QStringLiteral("Pelmir (*.pmz)");
        p.openFileTitle = QStringLiteral("Open File");
        return p;
    }();
    return product;
}
