#!/usr/bin/python3
"""Writes school species as teachers write their condensed formulas, each with a SMILES of the
species it names, for rdkit-check.py --classify (tst_rycompoundtoolkit):

    /usr/bin/python3 condensed-formulas.py

One line a formula: "formula -> SMILES tag tag ...". The species are acyclic, of at most six
carbons in all, with methyl and ethyl branches and one or two groups (OH, NH2, CN, CHO, COOH, a
ketone's CO, Cl, Br, NO2, OCH3, COOCH3). Each is one description: a main chain of carbons, each
carbon with its branches and bracketed groups or a ketone's C=O, and a group on either end. The
formula and the SMILES are both written from it, so they cannot name two species. A formula is
written from the left end of its chain; the chain read the other way round is another
description, so each species comes from either end.

How a formula is written:
- a carbon is "CH3", "CH2", "CH", "C", each followed by its branches and groups in brackets,
  methyl before ethyl before the groups, two alike counted: "C(CH3)2", "CH(CH3)(OH)", "C(Cl)2";
- a ketone's carbon is "CO" inside the chain, between two carbons;
- the group on the right end is written last as usual ("CH3CH2COOH"), the one on the left end
  first in reverse ("HOOCCH2CH3", "NCCH2CH3", "CH3OOCCH2CH3");
- the first carbon takes brackets only after a group written first, the last carbon without a
  group after it only two or three alike alkyl branches ("CH3CH2CH(CH3)2", "CH3C(CH3)3"): that
  is how the chain's ends are written.
Left out as no teacher writes them, or as chemically unsound: a carbon with more than four bonds,
a ketone's CO at an end or beside anything but a carbon (that is an aldehyde, an acid or an
ester), two alike groups on one carbon but halogens, two of OH, NH2, OCH3 on one carbon.

Tags (rdkit-check.py counts right, text and wrong results per tag):
  group:X     the species has group X (X as written last: OH, NH2, CN, CHO, COOH, CO for a
              ketone, Cl, Br, NO2, OCH3, COOCH3)
  groups:1/2  how many groups
  front:X     a group written first in reverse (front:HOOC); front:none when the formula starts
              with a carbon
  end:X       the group written last; end:none when the formula ends with a carbon
  bracket:X   a group or branch in brackets after its carbon (bracket:OH, bracket:CH3,
              bracket:C2H5, bracket:CH2CH3)
  ketone      a CO inside the chain
  ethyl:C2H5 / ethyl:CH2CH3   how its ethyl branches are written
  chain:N     carbons in the main chain as written
  from:near / from:far / from:even   the chain written from the end nearer its bracketed groups
              and ketones, the farther, or either (the same sum of positions both ways)

Every formula with one group is written, and of those with two a fixed number for each pair of
groups (species()). The lines are sorted by formula; the same output on every run. Every SMILES
is read with RDKit first: a formula that two descriptions write must be one species (exit status 1
otherwise).
"""

import itertools
import sys
import zlib

# Name: (written last, written first, in brackets, SMILES as a substituent, carbons, bound by C)
GROUPS = {
    "OH": ("OH", "HO", "OH", "O", 0, False),
    "NH2": ("NH2", "H2N", "NH2", "N", 0, False),
    "CN": ("CN", "NC", "CN", "C#N", 1, True),
    "CHO": ("CHO", "OHC", "CHO", "C=O", 1, True),
    "COOH": ("COOH", "HOOC", "COOH", "C(=O)O", 1, True),
    "Cl": ("Cl", "Cl", "Cl", "Cl", 0, False),
    "Br": ("Br", "Br", "Br", "Br", 0, False),
    "NO2": ("NO2", "O2N", "NO2", "[N+](=O)[O-]", 0, False),
    "OCH3": ("OCH3", "CH3O", "OCH3", "OC", 1, False),
    "COOCH3": ("COOCH3", "CH3OOC", "COOCH3", "C(=O)OC", 2, True),
}
GROUP_ORDER = list(GROUPS)
ALKYL_CARBONS = {"CH3": 1, "C2H5": 2}
# Alike groups two of which may sit on one carbon; groups no two of which may.
TWICE_ON_ONE_CARBON = {"Cl", "Br"}
NOT_TOGETHER = {"OH", "NH2", "OCH3"}
MAX_CARBONS = 6
MAX_CHAIN = 6
PER_PAIR = 55


class Carbon:
    """One carbon of the main chain: a ketone's CO, or its alkyl branches and bracketed groups."""

    def __init__(self, ketone=False, alkyls=(), groups=()):
        self.ketone = ketone
        self.alkyls = tuple(alkyls)
        self.groups = tuple(groups)

    def group_count(self):
        return len(self.groups) + self.ketone

    def carbons(self):
        return 1 + sum(ALKYL_CARBONS[a] for a in self.alkyls) + sum(GROUPS[g][4] for g in self.groups)


def carbon_choices():
    """Every way one chain carbon can be, by itself."""
    choices = [Carbon(ketone=True)]
    alkyl_sets = [()] + [tuple(c) for k in (1, 2, 3) for c in itertools.combinations_with_replacement(ALKYL_CARBONS, k)]
    group_sets = [()] + [(g,) for g in GROUP_ORDER] + [
        pair for pair in itertools.combinations_with_replacement(GROUP_ORDER, 2) if sound_together(pair)]
    for alkyls in alkyl_sets:
        for groups in group_sets:
            if len(alkyls) + len(groups) <= 3:
                choices.append(Carbon(alkyls=alkyls, groups=groups))
    return choices


def sound_together(groups):
    """Whether these groups may sit on one carbon."""
    for a, b in itertools.combinations(groups, 2):
        if a == b and a not in TWICE_ON_ONE_CARBON:
            return False
        if a in NOT_TOGETHER and b in NOT_TOGETHER:
            return False
    return True


def valid(chain, left, right):
    """Whether the description is a sound species written as teachers write it."""
    n = len(chain)
    groups = [g for g in (left, right) if g] + [g for c in chain for g in c.groups] + ["CO" for c in chain if c.ketone]
    if not 1 <= len(groups) <= 2:
        return False
    if sum(c.carbons() for c in chain) + sum(GROUPS[g][4] for g in (left, right) if g) > MAX_CARBONS:
        return False
    for i, c in enumerate(chain):
        before = chain[i - 1] if i > 0 else left
        after = chain[i + 1] if i < n - 1 else right
        neighbours = (before is not None) + (after is not None)
        if c.ketone:
            for side in (before, after):
                if side is None or (isinstance(side, str) and not GROUPS[side][5]):
                    return False
            continue
        if neighbours + len(c.alkyls) + len(c.groups) > 4:
            return False
        brackets = len(c.alkyls) + len(c.groups)
        if i == 0 and left is None and brackets:
            return False
        if i == n - 1 and right is None and brackets and (c.groups or len(c.alkyls) < 2 or len(set(c.alkyls)) > 1):
            return False
        own = list(c.groups) + ([left] if i == 0 and left else []) + ([right] if i == n - 1 and right else [])
        if not sound_together(own):
            return False
    return True


def bracketed(names):
    out = []
    for name, run in itertools.groupby(names):
        count = len(list(run))
        out.append("(%s)%s" % (name, count if count > 1 else ""))
    return "".join(out)


def formula(chain, left, right, ethyl):
    text = GROUPS[left][1] if left else ""
    n = len(chain)
    for i, c in enumerate(chain):
        if c.ketone:
            text += "CO"
            continue
        bonds = (i > 0 or left is not None) + (i < n - 1 or right is not None) + len(c.alkyls) + len(c.groups)
        h = 4 - bonds
        text += "C" + ("H" if h else "") + (str(h) if h > 1 else "")
        text += bracketed([ethyl if a == "C2H5" else a for a in c.alkyls] + [GROUPS[g][2] for g in c.groups])
    if right:
        text += GROUPS[right][0]
    return text


def smiles(chain, left, right):
    out = ""
    n = len(chain)
    for i, c in enumerate(chain):
        subs = []
        if i == 0 and left:
            subs.append(GROUPS[left][3])
        if c.ketone:
            subs.append("=O")
        subs += ["C" * ALKYL_CARBONS[a] for a in c.alkyls]
        subs += [GROUPS[g][3] for g in c.groups]
        if i == n - 1 and right:
            subs.append(GROUPS[right][3])
        out += "C" + "".join("(%s)" % s for s in subs)
    return out


def tags(chain, left, right, ethyl):
    n = len(chain)
    names = sorted({g for c in chain for g in c.groups} | {g for g in (left, right) if g}
                   | ({"CO"} if any(c.ketone for c in chain) else set()))
    count = sum(len(c.groups) + c.ketone for c in chain) + (left is not None) + (right is not None)
    out = ["group:" + g for g in names] + ["groups:%d" % count]
    out.append("front:" + (GROUPS[left][1] if left else "none"))
    out.append("end:" + (GROUPS[right][0] if right else "none"))
    brackets = sorted({ethyl if a == "C2H5" else a for c in chain for a in c.alkyls}
                      | {g for c in chain for g in c.groups})
    out += ["bracket:" + b for b in brackets]
    if any(c.ketone for c in chain):
        out.append("ketone")
    if any("C2H5" in c.alkyls for c in chain):
        out.append("ethyl:" + ethyl)
    out.append("chain:%d" % n)
    placed = [i for i, c in enumerate(chain) if c.ketone or c.alkyls or c.groups]
    ahead = sum(placed)
    behind = sum(n - 1 - i for i in placed)
    out.append("from:" + ("near" if ahead < behind else "far" if ahead > behind else "even"))
    return out


def chains(choices, length):
    """Every chain of this length whose carbons fit the carbon count, in a fixed order."""
    def grow(prefix, carbons, groups):
        if len(prefix) == length:
            yield prefix
            return
        for c in choices:
            if (carbons + c.carbons() + (length - len(prefix) - 1) <= MAX_CARBONS
                    and groups + c.group_count() <= 2):
                yield from grow(prefix + [c], carbons + c.carbons(), groups + c.group_count())
    yield from grow([], 0, 0)


def group_names(chain, left, right):
    """The groups of a description, each as often as it occurs, sorted: ("CO", "OH")."""
    return tuple(sorted([g for g in (left, right) if g] + [g for c in chain for g in c.groups]
                        + ["CO" for c in chain if c.ketone]))


def species():
    """{formula: (SMILES of each description that writes it, tags)}, each formula once: all with
    one group, and of those with two PER_PAIR for each pair of groups (the groups without carbons
    fit many more chains and would crowd out the others). The choice goes by a hash of the formula
    alone, so it holds as the rules grow."""
    choices = carbon_choices()
    ends = [None] + GROUP_ORDER
    lines = {}
    pairs = {}
    for length in range(1, MAX_CHAIN + 1):
        for chain in chains(choices, length):
            inner = sum(c.group_count() for c in chain)
            for left in ends:
                for right in ends:
                    if inner + (left is not None) + (right is not None) > 2 or not valid(chain, left, right):
                        continue
                    styles = ["C2H5", "CH2CH3"] if any("C2H5" in c.alkyls for c in chain) else ["C2H5"]
                    for ethyl in styles:
                        text = formula(chain, left, right, ethyl)
                        if text not in lines:
                            lines[text] = ([], tags(chain, left, right, ethyl))
                            names = group_names(chain, left, right)
                            if len(names) == 2:
                                pairs.setdefault(names, []).append(text)
                        lines[text][0].append(smiles(chain, left, right))
    for texts in pairs.values():
        texts.sort(key=lambda text: (zlib.crc32(text.encode()), text))
        for text in texts[PER_PAIR:]:
            del lines[text]
    return lines


def main():
    from rdkit import Chem

    lines = species()
    # Every SMILES reads, and a formula two descriptions write is one species.
    for text, (written, _) in lines.items():
        read = {Chem.MolToSmiles(mol) if mol else None for mol in map(Chem.MolFromSmiles, written)}
        if None in read or len(read) != 1:
            print("%s: %s are not one species" % (text, " ".join(written)), file=sys.stderr)
            return 1
    for text in sorted(lines):
        written, tagged = lines[text]
        print("%s -> %s %s" % (text, written[0], " ".join(tagged)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
