#!/usr/bin/python3
"""Compares the structures Molvane2 builds with RDKit's reading of a SMILES written for each species.

    /usr/bin/python3 rdkit-check.py STRUCTURES.json SMILES.txt
    /usr/bin/python3 rdkit-check.py --classify STRUCTURES.json SMILES.txt

STRUCTURES.json is written by the tests (tst_rycompoundtoolkit): one entry per formula species of
the corpus, either drawn as text or its parts (a salt's ions, each with its count), each with its
atoms (symbol, formal charge, dots when the drawing shows them) and bonds (order, coordinate or
not). SMILES.txt holds "species -> SMILES" lines, or "species -> text" where the program draws the
typeset formula.

For each species both sides become one RDKit molecule with every hydrogen an atom of its own, and
the check compares their canonical SMILES (atoms, heavy-atom bonds and orders, hydrogens per atom,
formal charges), then, atom by atom along a match, the unbonded electrons: the program's dots
against RDKit's outer electrons less bond orders less formal charge.

Normalisations, each where the program's element table or group templates draw a species in a form
the toolkit writes differently:
1. A coordinate bond is read as a single bond. The program shows the donor's + and the acceptor's
   - with it (as the nitrate N->O of its templates, and NH4+, H3O+), which is how the toolkit
   writes the same structure.
2. The benzene pseudo-atom "Bz" becomes a Kekule ring of six carbons with one hydrogen on each
   free position; the ring's substituents sit on consecutive carbons.
3. Atoms the program draws without dots (metals, the ionic elements of its element table, and "Bz")
   have no electrons to compare.
The SMILES file is read as written otherwise; an expanded octet of S or P that a group template
draws (sulfate with two S=O) is written the same way there.

Prints one line per failed species and ends with "N compared, N failed"; exit status 1 when any
failed, 2 on a broken input.

With --classify (the generated condensed formulas, tools/consumers/condensed-formulas.py) each line
is "species -> SMILES tag tag ...", and each species is RIGHT (the toolkit's reading), TEXT (drawn
as text) or WRONG (a structure of another species). Prints "WRONG species: what differs" and
"TEXT species" lines, then "TAG tag right text wrong" per tag and "ALL" for all, and ends with
"N compared: N right, N text, N wrong"; exit status 1 when any is wrong, 2 on a broken input.
"""

import json
import sys

from rdkit import Chem
from rdkit import RDLogger

RDLogger.DisableLog("rdApp.*")

PERIODIC = Chem.GetPeriodicTable()


def read_smiles(path, tagged=False):
    """{species: SMILES}, and with tagged {species: (SMILES, [tags])}."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or " -> " not in line:
                continue
            key, smiles = line.split(" -> ", 1)
            if tagged:
                words = smiles.split()
                table[key] = (words[0] if words else "", words[1:])
            else:
                table[key] = smiles.strip()
    return table


def expected_molecule(smiles):
    """The toolkit's reading, every hydrogen an atom, with no valence rule enforced (hypervalent
    halogens and metals are read as written)."""
    mol = Chem.MolFromSmiles(smiles, sanitize=False)
    if mol is None:
        raise ValueError("RDKit cannot read " + smiles)
    mol.UpdatePropertyCache(strict=False)
    mol = Chem.AddHs(mol)
    for atom in mol.GetAtoms():
        atom.SetNoImplicit(True)
        atom.SetNumExplicitHs(0)
    mol.UpdatePropertyCache(strict=False)
    Chem.FastFindRings(mol)
    return mol


def program_molecule(species):
    """The program's structure as one molecule; dots[i] is the dot count of atom i or None."""
    mol = Chem.RWMol()
    dots = []
    for part in species["parts"]:
        for _ in range(part["count"]):
            index = {}
            ring = {}
            for atom in part["atoms"]:
                if atom["symbol"] == "Bz":
                    # Normalisation 2: a Kekule ring; substituents fill its positions in turn.
                    carbons = []
                    for _ in range(6):
                        a = Chem.Atom(6)
                        a.SetNoImplicit(True)
                        carbons.append(mol.AddAtom(a))
                        dots.append(None)
                    for k in range(6):
                        mol.AddBond(carbons[k], carbons[(k + 1) % 6],
                                    Chem.BondType.DOUBLE if k % 2 == 0 else Chem.BondType.SINGLE)
                    ring[atom["id"]] = [carbons, 0]
                    continue
                a = Chem.Atom(atom["symbol"])
                a.SetFormalCharge(atom["charge"])
                a.SetNoImplicit(True)
                index[atom["id"]] = mol.AddAtom(a)
                dots.append(atom["dots"])

            def end(atom_id):
                if atom_id in ring:
                    carbons, used = ring[atom_id]
                    ring[atom_id][1] = used + 1
                    return carbons[used]
                return index[atom_id]

            for bond in part["bonds"]:
                # Normalisation 1: a coordinate bond is a single bond.
                order = 1 if bond["coordinate"] else bond["order"]
                kind = {1: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 3: Chem.BondType.TRIPLE}.get(order)
                if kind is None:
                    raise ValueError("a bond of order %d" % order)
                mol.AddBond(end(bond["a"]), end(bond["b"]), kind)
            for carbons, used in ring.values():
                for c in carbons[used:]:
                    h = mol.AddAtom(Chem.Atom(1))
                    dots.append(None)
                    mol.AddBond(c, h, Chem.BondType.SINGLE)
    mol = mol.GetMol()
    mol.UpdatePropertyCache(strict=False)
    Chem.FastFindRings(mol)
    return mol, dots


def unbonded_electrons(atom):
    order = sum(b.GetBondTypeAsDouble() for b in atom.GetBonds())
    return PERIODIC.GetNOuterElecs(atom.GetAtomicNum()) - int(order) - atom.GetFormalCharge()


def compare(species, smiles):
    """An empty string when the program's structure is the toolkit's, else what differs."""
    if smiles == "text":
        return "" if species["text"] else "drawn as a structure, the table says text"
    if species["text"]:
        return "drawn as text, the table has " + smiles
    ours, dots = program_molecule(species)
    theirs = expected_molecule(smiles)
    mine = Chem.MolToSmiles(ours)
    wanted = Chem.MolToSmiles(theirs)
    if mine != wanted:
        return "structure %s, the toolkit reads %s" % (mine, wanted)
    match = ours.GetSubstructMatch(theirs)
    if len(match) != theirs.GetNumAtoms():
        return "no atom-by-atom match"
    for i, j in enumerate(match):
        if dots[j] is None:
            continue  # normalisation 3
        expected = unbonded_electrons(theirs.GetAtomWithIdx(i))
        if dots[j] != expected:
            atom = ours.GetAtomWithIdx(j)
            return "%s%d has %d dots, the toolkit counts %d" % (atom.GetSymbol(), j, dots[j], expected)
    return ""


def classify(structures, table):
    """RIGHT, TEXT or WRONG for each species, with counts per tag."""
    counts = {}
    totals = [0, 0, 0]
    for species in structures:
        key = species["key"]
        smiles, tags = table.get(key, ("", []))
        if species["text"]:
            kind = 1
            print("TEXT %s" % key)
        else:
            if not smiles:
                problem = "no SMILES in the table"
            else:
                try:
                    problem = compare(species, smiles)
                except (ValueError, RuntimeError) as error:
                    problem = str(error)
            kind = 2 if problem else 0
            if problem:
                print("WRONG %s: %s" % (key, problem))
        totals[kind] += 1
        for tag in tags:
            counts.setdefault(tag, [0, 0, 0])[kind] += 1
    width = max([len(tag) for tag in counts] + [3])
    print("TAG %-*s %6s %6s %6s" % (width, "tag", "right", "text", "wrong"))
    for tag in sorted(counts):
        print("TAG %-*s %6d %6d %6d" % ((width, tag) + tuple(counts[tag])))
    print("ALL %-*s %6d %6d %6d" % ((width, "all") + tuple(totals)))
    print("%d compared: %d right, %d text, %d wrong" % ((sum(totals),) + tuple(totals)))
    return 1 if totals[2] else 0


def main():
    args = sys.argv[1:]
    tagged = args[:1] == ["--classify"]
    if tagged:
        args = args[1:]
    if len(args) != 2:
        print(__doc__)
        return 2
    try:
        with open(args[0], encoding="utf-8") as f:
            structures = json.load(f)
        table = read_smiles(args[1], tagged)
    except (OSError, ValueError) as error:
        print("broken input:", error)
        return 2
    if tagged:
        return classify(structures, table)
    compared = failed = 0
    for species in structures:
        key = species["key"]
        compared += 1
        if key not in table:
            problem = "no SMILES in the table"
        else:
            try:
                problem = compare(species, table[key])
            except (ValueError, RuntimeError) as error:
                problem = str(error)
        if problem:
            failed += 1
            print("FAILED %s: %s" % (key, problem))
    print("%d compared, %d failed" % (compared, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
