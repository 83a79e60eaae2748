"""The figures of two splits written as CSV tables, their rows paired by compound rather than by
position, as a modeller would compute them: pandas reads both tables and merges them on the SMILES,
or, with --identity=smiles, on the canonical SMILES that RDKit's Python module gives each row, one
row after the other in one process.

    python3 bench/compound_figures.py [--identity=text|smiles] SPLIT1.csv SPLIT2.csv
"""
import argparse

import pandas as pd

from pandas_figures import print_figures


def read(path, identity):
    table = pd.read_csv(path, usecols=["smiles", "split"], dtype=str, keep_default_na=False)
    if identity == "smiles":
        from rdkit import Chem, RDLogger

        RDLogger.DisableLog("rdApp.*")
        table["smiles"] = [Chem.MolToSmiles(Chem.MolFromSmiles(smiles)) for smiles in table["smiles"]]
    table["split"] = table["split"].str.lower()
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--identity", choices=["text", "smiles"], default="text")
    parser.add_argument("split1")
    parser.add_argument("split2")
    arguments = parser.parse_args()
    first, second = read(arguments.split1, arguments.identity), read(arguments.split2, arguments.identity)
    paired = first.merge(second, on="smiles", suffixes=("_1", "_2"))
    print(f"only in {arguments.split1}: {len(first) - len(paired)}; only in {arguments.split2}: {len(second) - len(paired)}")
    print_figures(paired["split_1"], paired["split_2"])


main()
