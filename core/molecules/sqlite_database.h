#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace identity {

// A failure SQLite reported: its result code and its own words.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  // The file is no database, or its pages do not hold together.
  bool Damaged() const;
  // The database may be read, not written: SQLite could not write its journal beside it.
  bool ReadOnly() const;
  // Another connection held the database for longer than the wait allows.
  bool Busy() const;

 private:
  int code_;
};

// One connection to an existing SQLite database file, read and written.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::string& file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements that return no rows the caller wants.
  void Execute(const char* sql);
  // Throws SqliteError for a result code other than success or a row.
  void Check(int code) const;
  sqlite3* Handle() const { return database_; }

 private:
  sqlite3* database_ = nullptr;
};

// A prepared statement, bound, stepped through its rows and reset to run again.
class SqliteStatement {
 public:
  SqliteStatement(const SqliteDatabase& database, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters from 1, as SQLite numbers them; a view is bound as it is, so it must outlive the step.
  SqliteStatement& Bind(int parameter, std::int64_t value);
  SqliteStatement& BindBlob(int parameter, std::string_view bytes);
  SqliteStatement& BindText(int parameter, std::string_view text);
  // The next row: true when there is one; false once the statement is done, and then it is reset.
  bool Step();
  void Reset();

  // Columns of the current row, from 0. A view lasts until the next step.
  std::int64_t Integer(int column) const;
  std::string_view Bytes(int column) const;

 private:
  const SqliteDatabase& database_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace identity
