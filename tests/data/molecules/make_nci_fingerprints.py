"""Writes nci_fingerprints.tsv: the Morgan fingerprints that RDKit's Python module makes of every
15th molecule of RDKit's NCI sample (Debian's rdkit-data, /usr/share/RDKit/Data/NCI/first_5K.smi)
that RDKit reads, at radius 2 and 2048 bits, and of every 75th at radius 3, 1024 bits and radius 1,
128 bits: the radius, the width, the SMILES and the bits set, in order.
Run once with Debian's python3-rdkit: python3 make_nci_fingerprints.py > nci_fingerprints.tsv"""
from rdkit import Chem, RDLogger
from rdkit.Chem import rdFingerprintGenerator

RDLogger.DisableLog("rdApp.*")

print("radius\tbits\tsmiles\ton_bits")
with open("/usr/share/RDKit/Data/NCI/first_5K.smi") as sample:
    for number, line in enumerate(sample):
        smiles = line.split()[0]
        molecule = Chem.MolFromSmiles(smiles)
        if number % 15 != 0 or molecule is None:
            continue
        for radius, bits in [(2, 2048)] + ([(3, 1024), (1, 128)] if number % 75 == 0 else []):
            generator = rdFingerprintGenerator.GetMorganGenerator(radius=radius, fpSize=bits)
            on = ",".join(str(bit) for bit in generator.GetFingerprint(molecule).GetOnBits())
            print(f"{radius}\t{bits}\t{smiles}\t{on}")
