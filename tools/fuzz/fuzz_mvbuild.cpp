// A typed structure line, built: the first byte sets AutoRing, UsePh, UseUnbondedPairs,
// ShowAllElectrons and ShowCoordinateBondCharge, the second gives up to 7 click records of three bytes each (atom id, shift,
// compound index); the rest is the line as UTF-8. Every formula segment is built and must keep the
// compound's invariants, and whatever is drawn as a structure (a salt's ions too) must pass the
// chemistry check. A chemistry fault is reported with the compound in the tests' notation.

#include "compoundnotation.h"
#include "fuzzsupport.h"
#include "mvoptions.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundcheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_mvbuild");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    fuzzsupport::Input in(bytes, size);
    const uint8_t flags = in.byte();
    MvOptions options;
    options.AutoRing = flags & 1;
    options.UsePh = flags & 2;
    options.UseUnbondedPairs = flags & 4;
    options.ShowAllElectrons = flags & 8;
    options.ShowCoordinateBondCharge = flags & 16;

    RyChemicalStructureData data;
    const int clicks = in.byte() % 8;
    for (int i = 0; i < clicks; ++i) {
        RyClickRecord &click = data.clicks[data.clickCount++];
        click.atomId = in.byte();
        click.shift = in.byte() & 1;
        click.compoundIndex = in.byte() % 4;
    }

    for (const CvSegment &segment : formulaSegments(in.rest(), options)) {
        RyChemicalCompound compound;
        compound.build(segment, &data, &options);
        QString fault = compoundFault(compound);
        const bool soundTree = fault.isEmpty();
        if (soundTree && !compound.drawnAsText)
            fault = structureFault(compound, &options);
        if (!fault.isEmpty()) {
            // Only a sound tree is safe to walk for the notation.
            const QString found = soundTree ? compoundnotation::notation(compound, options) : QString();
            std::fprintf(stderr, "fuzz_mvbuild: %s: %s; %s\n", qPrintable(segment.text), qPrintable(fault),
                         qPrintable(found));
            std::abort();
        }
    }
    return 0;
}
