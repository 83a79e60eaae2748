"""Writes random.csv and scaffold.csv: two splits of the 1017 compounds of the ChEMBL activity set
that Debian's rdkit-data ships (/usr/share/RDKit/Contrib/FreeWilson/data/CHEMBL2321810.smi, with
their values from CHEMBL2321810_act.csv beside it), 80 % to training and 20 % to test, each row the
compound's SMILES, its ChEMBL molecule number, its activity and its set. random.csv draws the test
compounds at random (seed 1); scaffold.csv puts whole Bemis-Murcko scaffold groups into training,
the largest first, until 80 % are there, as scaffold splitters do.
Run once with Debian's python3-rdkit: python3 make_chembl_splits.py"""
import csv
import random

from rdkit.Chem.Scaffolds import MurckoScaffold

DATA = "/usr/share/RDKit/Contrib/FreeWilson/data/"

with open(DATA + "CHEMBL2321810_act.csv") as table:
    activities = {row["Name"]: row["Act"] for row in csv.DictReader(table)}
with open(DATA + "CHEMBL2321810.smi") as sample:
    compounds = [line.split() for line in sample if line.strip()]
training_size = len(compounds) * 8 // 10


def write(name, test):
    with open(name, "w") as split:
        split.write("smiles,molregno,activity,split\n")
        for row, (smiles, number) in enumerate(compounds):
            split.write(f"{smiles},{number},{activities[number]},{'test' if row in test else 'train'}\n")


rows = list(range(len(compounds)))
random.Random(1).shuffle(rows)
write("random.csv", set(rows[training_size:]))

groups = {}
for row, (smiles, _) in enumerate(compounds):
    groups.setdefault(MurckoScaffold.MurckoScaffoldSmiles(smiles), []).append(row)
training = []
for group in sorted(groups.values(), key=lambda rows: (-len(rows), rows[0])):
    if len(training) + len(group) <= training_size:
        training += group
write("scaffold.csv", set(rows) - set(training))
