/*
 * Builds the default label font, resets a record to new values while keeping its font colour and
 * chemistry text options, and compares two records field by field.
 */
#include "mvoptions.h"

QFont newLabelFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(14);
    return font;
}

void MvOptions::setDefaultOptions()
{
    // These two are saved before the whole record is replaced by a new one, and then put back.
    const QColor colour = FontColor;
    const CvOptions chemistry = cvOptions;
    *this = MvOptions();
    FontColor = colour;
    cvOptions = chemistry;
}

bool MvOptions::operator==(const MvOptions &o) const
{
    // Every stored field takes part, including CoordintateArrowStyle and cvOptions, so a
    // difference in any one of them makes the records unequal.
    return HideHydrogenBond == o.HideHydrogenBond && StructuralBondLen == o.StructuralBondLen
        && NonStructBondLen == o.NonStructBondLen && BenzeneSize == o.BenzeneSize
        && BenzeneRatio == o.BenzeneRatio && BenzeneBondStyle == o.BenzeneBondStyle
        && UseUnbondedPairs == o.UseUnbondedPairs && ShowUnbondedPairs == o.ShowUnbondedPairs
        && ShowChargeOption == o.ShowChargeOption
        && CoordintateArrowStyle == o.CoordintateArrowStyle && Spacing == o.Spacing
        && UsePh == o.UsePh && ShowAllElectrons == o.ShowAllElectrons
        && ShowNothing == o.ShowNothing && DotSize == o.DotSize && LineWidth == o.LineWidth
        && TextFrontNum == o.TextFrontNum && AutoRing == o.AutoRing
        && ShowCoordinateBondArrow == o.ShowCoordinateBondArrow
        && ShowCoordinateBondCharge == o.ShowCoordinateBondCharge && Font == o.Font
        && FontColor == o.FontColor && cvOptions == o.cvOptions;
}
