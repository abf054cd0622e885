/*
 * Writes batches of events to a SQLite table and reads them back as printable lines. Store()
 * repeats the header facts in each event's row within one transaction; ForEach() rebuilds the
 * header from the columns and lets EventLine() join the parts. The SQL texts, the binding and the
 * reading all walk kHeaderFields, so their column order agrees. One mutex covers the connection
 * during both calls.
 */
#include "tools/content-server/event_store.hpp"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/json/json_reader.hpp"
#include "tools/content-server/event_line.hpp"

namespace content_server {
namespace {

using Json = nlohmann::ordered_json;

// The header fact "id" (the device) is kept as device_id beside the row's own id.
std::string ColumnFor(std::string_view field) {
  return field == "id" ? "device_id" : std::string(field);
}

// The header columns have no declared type, so SQLite keeps each value's own type: the number 12
// and the text "12" stay apart. Row ids grow with each insert, which gives SelectSql() its arrival
// order.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS events (
  row_id INTEGER PRIMARY KEY AUTOINCREMENT,
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
  cms_id, lang, country, timezone, os, os_ver, device_id, device, app_ver, app_id, variant,
  event TEXT NOT NULL,
  time TEXT,
  fields TEXT NOT NULL
))sql";

// Store() binds by position, counting from 1: the 11 header facts take 1 to 11, then event is 12,
// time 13 and fields 14.
std::string InsertSql() {
  std::string columns;
  std::string places;
  for (std::string_view field : kHeaderFields) {
    columns += ColumnFor(field) + ", ";
    places += "?, ";
  }
  return "INSERT INTO events (" + columns + "event, time, fields) VALUES (" + places + "?, ?, ?)";
}

// Same column order as the insert, but ForEach() reads it counting from 0, so event is column 11,
// time 12 and fields 13.
std::string SelectSql() {
  std::string columns;
  for (std::string_view field : kHeaderFields) columns += ColumnFor(field) + ", ";
  return "SELECT " + columns + "event, time, fields FROM events ORDER BY row_id";
}

// Header facts keep their JSON type: strings and numbers as themselves, anything else as
// its JSON text.
void BindFact(sqlite3_stmt* statement, int index, const Json* value) {
  // A missing fact and a JSON null are both stored as NULL, and ForEach() leaves both out of the
  // header.
  if (!value || value->is_null()) {
    sqlite3_bind_null(statement, index);
  } else if (value->is_string()) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call. The dump() result further down
    // needs this, as it is gone before the statement runs.
    sqlite3_bind_text(statement, index, value->get_ref<const std::string&>().c_str(), -1,
                      SQLITE_TRANSIENT);
  } else if (value->is_number_integer() || value->is_boolean()) {
    // A boolean is stored as 1 or 0 and so reads back as a number.
    sqlite3_bind_int64(statement, index,
                       value->is_boolean() ? value->get<bool>() : value->get<std::int64_t>());
  } else if (value->is_number()) {
    sqlite3_bind_double(statement, index, value->get<double>());
  } else {
    sqlite3_bind_text(statement, index, value->dump().c_str(), -1, SQLITE_TRANSIENT);
  }
}

// The reverse of BindFact() by stored type. An array or object that was bound as JSON text comes
// back as a string, not parsed again.
Json ColumnValue(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    case SQLITE_NULL: return nullptr;
    default:
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
  }
}

// Owns a prepared statement for one scope. Store() and ForEach() declare it after the lock, so it
// is finalized while the mutex is still held, and before the connection closes.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("event store: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

EventStore::EventStore(const std::filesystem::path& file, Mode mode) {
  const int flags =
      mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails; the message belongs to it and must be
    // copied before the close.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the event store " + file.string() + ": " + why);
  }
  // Waits up to 5 seconds for a lock held by another connection instead of failing at once.
  sqlite3_busy_timeout(db_, 5000);
  if (mode == Mode::ReadWrite) {
    // Readers (the events command) see committed rows while the server writes.
    Execute("PRAGMA journal_mode=WAL");
    Execute(kCreateTable);
  }
}

EventStore::~EventStore() { sqlite3_close(db_); }

void EventStore::Execute(const char* sql) const {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is copied before it is freed; freeing null does nothing.
    const std::string why = message ? message : LastError();
    sqlite3_free(message);
    throw std::runtime_error("event store: " + why);
  }
}

std::string EventStore::LastError() const { return sqlite3_errmsg(db_); }

void EventStore::Store(const EventBatch& batch) {
  std::scoped_lock lock(mutex_);
  // Prepared before the transaction begins, so a failure here leaves nothing to roll back.
  Statement insert(db_, InsertSql());
  // Takes the write lock at the start, so waiting for another writer happens here and not halfway
  // through the rows.
  Execute("BEGIN IMMEDIATE");
  try {
    for (const LoggedEvent& event : batch.events) {
      sqlite3_stmt* s = insert.get();
      // A statement that has been stepped must be reset before it takes new values.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      int index = 1;
      for (std::string_view field : kHeaderFields) {
        const auto it = batch.header.find(std::string(field));
        BindFact(s, index++, it == batch.header.end() ? nullptr : &*it);
      }
      sqlite3_bind_text(s, index++, event.name.c_str(), -1, SQLITE_TRANSIENT);
      if (event.time) {
        sqlite3_bind_text(s, index++, event.time->c_str(), -1, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(s, index++);
      }
      sqlite3_bind_text(s, index, event.fields.dump().c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error("event store: " + LastError());
    }
    Execute("COMMIT");
  } catch (...) {
    // The result is ignored so that the first error is the one passed on. A failed COMMIT comes
    // here too.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The mutex is held while `visit` runs, so `visit` must not call Store() or ForEach() on the same
// store: the mutex is not recursive.
void EventStore::ForEach(const std::function<void(const Json&)>& visit) const {
  std::scoped_lock lock(mutex_);
  Statement select(db_, SelectSql());
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
    Json header = Json::object();
    int index = 0;
    for (std::string_view field : kHeaderFields) {
      Json value = ColumnValue(select.get(), index++);
      if (!value.is_null()) header[std::string(field)] = std::move(value);
    }
    const Json name = ColumnValue(select.get(), index++);
    const Json time = ColumnValue(select.get(), index++);
    // The fields column is written by Store() only, but the file is outside the program.
    const Json fieldsText = ColumnValue(select.get(), index);
    // Text that does not parse gives a line without own fields instead of ending the listing.
    engine::OrderedJsonRead fields =
        engine::ReadOrderedJson(fieldsText.is_string() ? fieldsText.get<std::string>() : "{}");
    const Json line = EventLine(header, name, time, fields ? *fields.value : Json::object());
    visit(line);
  }
  // The loop ends on an error as well as on the last row; the lines before an error have been
  // visited by then.
  if (result != SQLITE_DONE) throw std::runtime_error("event store: " + LastError());
}

}  // namespace content_server
