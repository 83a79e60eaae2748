#include "core/render/leakage_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/molecules/compound_identity.h"
#include "core/render/counted_text.h"
#include "core/render/csv_text.h"
#include "core/render/json_text.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

// "training 3, 9; validation 17": each category with its records, in the order they first appear.
std::string SetsAndRecords(const std::vector<CompoundRecord>& records) {
  std::vector<SetCategory> order;
  for (const CompoundRecord& one : records)
    if (std::find(order.begin(), order.end(), one.category) == order.end()) order.push_back(one.category);
  std::string text;
  for (const SetCategory category : order) {
    text += (text.empty() ? "" : "; ") + LabelOf(category);
    bool first = true;
    for (const CompoundRecord& one : records) {
      if (one.category != category) continue;
      text += (first ? " " : ", ") + std::to_string(one.record);
      first = false;
    }
  }
  return text;
}

// An empty compound, such as the scaffold of an acyclic molecule, shows as "(empty)". Compounds
// that are no longer their texts are said to be what they are.
std::string LeakageText(const std::string& identity, const std::vector<NamedLeakage>& splits, bool unreadableSkipped) {
  std::string text;
  if (identity != CompoundIdentityName(CompoundIdentity::Text))
    text = "Compounds as " + identity + ": " + std::string(CompoundIdentityDefinition(identity)) + "\n";
  for (const NamedLeakage& split : splits) {
    const SplitLeakage& leakage = split.leakage;
    text += split.split + ": " + std::to_string(leakage.inSeveralSets.size()) + " of " +
            CountedText(leakage.compounds, "compound", "compounds") +
            (leakage.inSeveralSets.size() == 1 ? " stands" : " stand") + " in two or more sets; " +
            std::to_string(leakage.repeatedWithinOneSet) + (leakage.repeatedWithinOneSet == 1 ? " is" : " are") +
            " repeated within one set";
    if (unreadableSkipped)
      text += "; " + CountedText(leakage.unreadable.size(), "record", "records") + " left out as unreadable";
    if (!leakage.missing.empty()) text += "; " + WithoutCompoundText(leakage.missing.size());
    text += '\n';
    for (const LeakedCompound& leaked : leakage.inSeveralSets)
      text += "  " + (leaked.compound.empty() ? std::string("(empty)") : leaked.compound) + "\t" +
              SetsAndRecords(leaked.records) + "\n";
  }
  return text;
}

std::string LeakageJson(const std::string& identity, const std::vector<NamedLeakage>& splits, bool unreadableSkipped) {
  Json document;
  document["compound_identity"] = identity;
  document["compound_identity_definition"] = CompoundIdentityDefinition(identity);
  const bool anyMissing =
      std::ranges::any_of(splits, [](const NamedLeakage& one) { return !one.leakage.missing.empty(); });
  Json entries = Json::array();
  for (const NamedLeakage& split : splits) {
    Json leaked = Json::array();
    for (const LeakedCompound& compound : split.leakage.inSeveralSets) {
      Json records = Json::array();
      for (const CompoundRecord& one : compound.records)
        records.push_back({{"record", one.record}, {"set", IdOf(one.category)}});
      leaked.push_back({{"compound", compound.compound}, {"records", std::move(records)}});
    }
    Json entry = {{"split", split.split},
                  {"records", split.leakage.records},
                  {"compounds", split.leakage.compounds},
                  {"in_several_sets", split.leakage.inSeveralSets.size()},
                  {"repeated_within_one_set", split.leakage.repeatedWithinOneSet}};
    if (unreadableSkipped) entry["unreadable"] = split.leakage.unreadable.size();
    if (anyMissing) entry["missing"] = split.leakage.missing.size();
    entry["leaked"] = std::move(leaked);
    entries.push_back(std::move(entry));
  }
  document["splits"] = std::move(entries);
  return JsonDocument(document);
}

// One line per record of a compound in two or more sets, then per unreadable record left out, then
// per record without a compound.
std::string LeakageCsv(const std::vector<NamedLeakage>& splits) {
  std::string text = CsvLine({"split", "compound", "record", "set"});
  for (const NamedLeakage& split : splits) {
    for (const LeakedCompound& compound : split.leakage.inSeveralSets)
      for (const CompoundRecord& one : compound.records)
        text += CsvLine({split.split, compound.compound, std::to_string(one.record), IdOf(one.category)});
    for (const UnreadableRecord& one : split.leakage.unreadable)
      text += CsvLine({split.split, one.compound, std::to_string(one.record), "unreadable"});
    for (const MissingRecord& one : split.leakage.missing)
      text += CsvLine({split.split, one.compound, std::to_string(one.record), kMissingCompoundSet});
  }
  return text;
}

}  // namespace

std::string LeakageOutput(OutputFormat format, const std::string& identity, const std::vector<NamedLeakage>& splits,
                          bool unreadableSkipped) {
  switch (format) {
    case OutputFormat::Text:
      return LeakageText(identity, splits, unreadableSkipped);
    case OutputFormat::Json:
      return LeakageJson(identity, splits, unreadableSkipped);
    case OutputFormat::Csv:
      break;
  }
  return LeakageCsv(splits);
}

}  // namespace identity
