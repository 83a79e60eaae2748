"""Each held-out compound's nearest training compound in a split written as a CSV table, as a
modeller's one-process script finds it: RDKit's Morgan generator (radius 2, 2048 bits) fingerprints
every row, then one BulkTanimotoSimilarity call per held-out compound over every training compound
takes the highest similarity. Prints, per held-out set, the compounds and the mean and median of
their nearest similarities, for a look beside identity-cli --similarity's.

    python3 bench/similarity_script.py SPLIT.csv
"""
import statistics
import sys

import pandas as pd
from rdkit import Chem, DataStructs, RDLogger
from rdkit.Chem import rdFingerprintGenerator

# The labels as identity-cli maps them by default: train to training, val to calibration, test to
# validation.
HELD_OUT = {"val": "calibration", "test": "validation"}


def main():
    RDLogger.DisableLog("rdApp.*")
    table = pd.read_csv(sys.argv[1], usecols=["smiles", "split"], dtype=str, keep_default_na=False)
    generator = rdFingerprintGenerator.GetMorganGenerator(radius=2, fpSize=2048)
    fingerprints = [generator.GetFingerprint(Chem.MolFromSmiles(smiles)) for smiles in table["smiles"]]
    labels = table["split"].str.lower()
    training = [fingerprint for fingerprint, label in zip(fingerprints, labels) if label == "train"]
    for label, name in HELD_OUT.items():
        nearest = [
            max(DataStructs.BulkTanimotoSimilarity(fingerprint, training))
            for fingerprint, given in zip(fingerprints, labels)
            if given == label
        ]
        print(f"{name}: {len(nearest)} compounds, mean {statistics.fmean(nearest):.4f}, "
              f"median {statistics.median(nearest):.4f}")


main()
