#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/forms/table_split.h"
#include "core/runs/compounds_table.h"

namespace identity {

// The rows of a split's activity columns, record after record, whatever holds them: a table, the
// set files of a folder one after another, or a compounds table in an index split's record order.
class ActivityRows {
 public:
  virtual ~ActivityRows() = default;
  // Moves to the next record; false at the end.
  virtual bool Next() = 0;
  virtual unsigned char Marker() const = 0;
  virtual std::span<const std::string_view> Fields() const = 0;
  // Where each asked column stands among the current record's fields.
  virtual std::span<const std::size_t> Positions() const = 0;
  // What messages name the current record by: its file and the line its row starts on.
  virtual const std::string& FileName() const = 0;
  virtual std::uint64_t Line() const = 0;
};

// The rows of tables read one after another, each with its asked columns at positions of its own.
class TableActivityRows : public ActivityRows {
 public:
  TableActivityRows(std::vector<TableSplit*> tables, std::vector<std::vector<std::size_t>> positions)
      : tables_(std::move(tables)), positions_(std::move(positions)) {}

  bool Next() override;
  unsigned char Marker() const override { return tables_[current_]->Marker(); }
  std::span<const std::string_view> Fields() const override { return tables_[current_]->Fields(); }
  std::span<const std::size_t> Positions() const override { return positions_[current_]; }
  const std::string& FileName() const override { return tables_[current_]->FileName(); }
  std::uint64_t Line() const override { return tables_[current_]->Line(); }

 private:
  std::vector<TableSplit*> tables_;
  std::vector<std::vector<std::size_t>> positions_;
  std::size_t current_ = 0;
};

// The rows of a compounds table in the order of a split's records, each record in the set of its
// marker; the markers are checked against the table's records first.
class IndexedActivityRows : public ActivityRows {
 public:
  IndexedActivityRows(const std::string& split, std::vector<unsigned char> markers, const CompoundsTable& table,
                      std::vector<std::size_t> positions);

  bool Next() override;
  unsigned char Marker() const override { return markers_[record_]; }
  std::span<const std::string_view> Fields() const override { return table_.Fields(record_); }
  std::span<const std::size_t> Positions() const override { return positions_; }
  const std::string& FileName() const override { return table_.FileName(); }
  std::uint64_t Line() const override { return table_.Line(record_); }

 private:
  std::vector<unsigned char> markers_;
  const CompoundsTable& table_;
  std::vector<std::size_t> positions_;
  std::uint64_t record_ = 0;
  bool started_ = false;
};

}  // namespace identity
