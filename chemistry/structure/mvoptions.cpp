#include "mvoptions.h"

MvOptions::MvOptions()
{
    setDefaultOptions();
    cvOptions.setDefaultOptions();
}

void MvOptions::setDefaultOptions()
{
    HideHydrogenBond = false;
    StructuralBondLen = 30;
    NonStructBondLen = 15;
    BenzeneSize = 50;
    BenzeneRatio = 0.8;
    BenzeneBondStyle = 1;
    UseUnbondedPairs = true;
    ShowUnbondedPairs = true;
    ShowChargeOption = 1;
    CoordintateArrowStyle = 0;
    Spacing = 5;
    UsePh = true;
    ShowAllElectrons = false;
    ShowNothing = false;
    DotSize = 4;
    LineWidth = 1;
    TextFrontNum = 2.0;
    AutoRing = true;
    ShowCoordinateBondArrow = false;
    ShowCoordinateBondCharge = true;
    Font = QFont();
    Font.setFamily(QStringLiteral("Arial"));
    Font.setPointSize(14);
}

bool MvOptions::operator==(const MvOptions &o) const
{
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
