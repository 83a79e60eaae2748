"""A user's script as mypy --strict must accept it: the types splitident gives are precise enough to use."""

import numpy as np
import numpy.typing as npt

import splitident

rows = np.arange(10)
first: splitident.Split = splitident.from_indices(10, train=rows[:8], test=rows[8:], name="seed 1")
folds: list[splitident.Split] = splitident.from_splitter([(rows[:5], rows[5:]), (rows[5:], rows[:5])], n=10)
compared: splitident.Comparison = splitident.compare(first, folds[0], labels={"x": "invisible_training"})
kappa: float = compared.kappa
table: npt.NDArray[np.int64] = compared.table
identical: int = compared.sets["validation"].identical
percent: str = compared.to_dict()["total"]["identical_percent_text"]
jaccard: float | None = compared.to_dict()["sets"][0]["jaccard"]
unmatched: list[tuple[int, str]] = compared.unmatched["split1"]
matrices: splitident.Pairwise = splitident.pairwise([first, *folds])
agreement: npt.NDArray[np.float64] = matrices.agreement
identity: splitident.CompoundIdentity = "scaffold"
found: splitident.Leakage = splitident.leakage(["CCO", "OCC"], ["+", "*"], compound_identity="text", on_error="skip")
records: list[tuple[int, str]] = found["in_several_sets"][0].records if found["in_several_sets"] else []
version: str = splitident.__version__
similar: splitident.Similarity = splitident.similarity(["CCO", "OCC"], ["+", "*"], thresholds=[0.5], on_error="skip")
median: float | None = similar.summary["validation"].median
nearest_pairs: list[splitident.NearestPair] = similar.top
similarities: npt.NDArray[np.float64] = similar.similarity
prints: npt.NDArray[np.uint64] = splitident.fingerprints(["CCO"], radius=1, bits=64)
kept, read = splitident.fingerprints(["CCO", "C1CC"], on_error="skip")
was_read: npt.NDArray[np.bool_] = read
nearest_index: npt.NDArray[np.int64] = splitident.nearest(prints, kept)[1]
measured: splitident.Activities = splitident.activities(["+", "*"], [5.2, 6.1], column="pIC50", kind="auto")
shift: splitident.HeldOutShift = measured.column("pIC50").shifts["validation"]
p_value: float | None = shift.p_value
quartile: float | None = measured.columns["pIC50"].sets["training"].q1
shares: dict[str, float | None] = measured.column().sets["training"].class_shares
schemes: splitident.FoldComparison = splitident.compare_folds([0, 1, 1], ["a", "b", None])
fold_agreement: float = schemes.agreement
fold_table: npt.NDArray[np.int64] = schemes.table
first_pair: splitident.MatchedFolds = schemes.matching[0]
