"""Writes random.csv and scaffold.csv: two splits of the same 999 molecules, every 5th that RDKit
reads of RDKit's NCI sample (Debian's rdkit-data, /usr/share/RDKit/Data/NCI/first_5K.smi), 80 % to
training and 20 % to test. random.csv draws the test molecules at random (seed 1); scaffold.csv
puts whole Bemis-Murcko scaffold groups into training, the largest first, until 80 % are there, as
scaffold splitters do, so that the test molecules are those of rare scaffolds.
Run once with Debian's python3-rdkit: python3 make_nci_splits.py"""
import random

from rdkit import Chem, RDLogger
from rdkit.Chem.Scaffolds import MurckoScaffold

RDLogger.DisableLog("rdApp.*")

with open("/usr/share/RDKit/Data/NCI/first_5K.smi") as sample:
    readable = [line.split()[0] for line in sample if Chem.MolFromSmiles(line.split()[0]) is not None]
molecules = readable[::5][:1000]
training_size = len(molecules) * 8 // 10


def write(name, test):
    with open(name, "w") as split:
        split.write("smiles,split\n")
        for row, smiles in enumerate(molecules):
            split.write(f"{smiles},{'test' if row in test else 'train'}\n")


rows = list(range(len(molecules)))
random.Random(1).shuffle(rows)
write("random.csv", set(rows[training_size:]))

groups = {}
for row, smiles in enumerate(molecules):
    groups.setdefault(MurckoScaffold.MurckoScaffoldSmiles(smiles), []).append(row)
training = []
for group in sorted(groups.values(), key=lambda rows: (-len(rows), rows[0])):
    if len(training) + len(group) <= training_size:
        training += group
write("scaffold.csv", set(rows) - set(training))
