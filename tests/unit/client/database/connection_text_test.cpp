#include "client/database/connection_text.h"

#include <gtest/gtest.h>

namespace tallyra::client {
namespace {

TEST(ShownConnection, HidesEveryPasswordAndNothingElse) {
  const struct {
    const char* given;
    const char* shown;
  } rows[] = {
      {"DSN=stock;UID=anna;PWD=secret", "DSN=stock;UID=anna;PWD=***"},
      {"Password=a b ;DSN=x", "Password=***;DSN=x"},
      {"DRIVER={PostgreSQL};pwd={se;cr}et};Server=h", "DRIVER={PostgreSQL};pwd=***;Server=h"},
      {"DRIVER={PostgreSQL};pwd={se;cr}}et};Server=h", "DRIVER={PostgreSQL};pwd=***;Server=h"},
      {"Provider=MSDASQL;Extended Properties=\"DSN=x;PWD=secret\";Jet OLEDB:Database Password=y",
       "Provider=MSDASQL;Extended Properties=\"DSN=x;PWD=***\";Jet OLEDB:Database Password=***"},
      {"postgresql://anna:se@cr:et@host:5432/stock", "postgresql://anna:***@host:5432/stock"},
      {"postgresql://anna@host:5432/stock", "postgresql://anna@host:5432/stock"},
      {"stock.db", "stock.db"},
      {"DRIVER={SQLite3};Database=/a b.db;", "DRIVER={SQLite3};Database=/a b.db"},
  };
  for (const auto& row : rows) EXPECT_EQ(shown_connection(row.given), row.shown);
}

TEST(SqliteFile, IsFoundInAStringForSqliteAlone) {
  EXPECT_EQ(sqlite_file("DRIVER={SQLite3};Database=/a b.db;Timeout=5"), "/a b.db");
  EXPECT_EQ(sqlite_file("Provider=MSDASQL;Extended Properties=\"Driver=SQLite3;database={x.db}\""), "x.db");
  EXPECT_EQ(sqlite_file("DRIVER={PostgreSQL};Database=stock"), std::nullopt);
  EXPECT_EQ(sqlite_file("DSN=stock"), std::nullopt);
}

}  // namespace
}  // namespace tallyra::client
