"""Writes nci_scaffolds.tsv: every 15th molecule of RDKit's NCI sample (Debian's rdkit-data,
/usr/share/RDKit/Data/NCI/first_5K.smi) that RDKit reads, with its number of heavy atoms, its
scaffold as scaffold splitters
compute it (MurckoScaffoldSmiles, without chirality) and its generic scaffold (MakeScaffoldGeneric of
GetScaffoldForMol, written without stereo), "!" where RDKit's Python module raises an error.
Run once with Debian's python3-rdkit: python3 make_nci_scaffolds.py > nci_scaffolds.tsv"""
from rdkit import Chem, RDLogger
from rdkit.Chem.Scaffolds import MurckoScaffold

RDLogger.DisableLog("rdApp.*")


def generic(molecule):
    try:
        scaffold = MurckoScaffold.MakeScaffoldGeneric(MurckoScaffold.GetScaffoldForMol(molecule))
    except Exception:
        return "!"
    return Chem.MolToSmiles(scaffold, isomericSmiles=False)


print("smiles\theavy_atoms\tscaffold\tgeneric_scaffold")
with open("/usr/share/RDKit/Data/NCI/first_5K.smi") as sample:
    for number, line in enumerate(sample):
        smiles = line.split()[0]
        molecule = Chem.MolFromSmiles(smiles)
        if number % 15 != 0 or molecule is None:
            continue
        print(f"{smiles}\t{molecule.GetNumHeavyAtoms()}\t{MurckoScaffold.MurckoScaffoldSmiles(mol=molecule)}\t{generic(molecule)}")
