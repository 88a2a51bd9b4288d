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
      {"host=h user=u password=secret dbname=x", "host=h user=u password=*** dbname=x"},
      {"Driver=x;pqopt={sslmode=require password='se cret' port=1}",
       "Driver=x;pqopt={sslmode=require password=*** port=1}"},
      {"DRIVER={X;PWD=secret", "DRIVER={X;PWD=***"},
      {"Server=h;AccessToken=abc;ClientSecret = def;Passphrase=ghi",
       "Server=h;AccessToken=***;ClientSecret =***;Passphrase=***"},
      {"stock.db", "stock.db"},
      {"DRIVER={SQLite3};Database=/a b.db;", "DRIVER={SQLite3};Database=/a b.db"},
  };
  for (const auto& row : rows) EXPECT_EQ(shown_connection(row.given), row.shown);
}

TEST(WithoutPasswords, LeavesTheRestOfAMessage) {
  EXPECT_EQ(without_passwords("cannot open 'DRIVER={X;PWD=secret': file not found"),
            "cannot open 'DRIVER={X;PWD=***': file not found");
  EXPECT_EQ(without_passwords("the password = {a;b} is wrong"), "the password = *** is wrong");
  EXPECT_EQ(without_passwords("password authentication failed"), "password authentication failed");
  EXPECT_EQ(without_passwords("pwd="), "pwd=***");
}

TEST(SqliteFile, IsFoundInAStringForSqliteAlone) {
  EXPECT_EQ(sqlite_file("DRIVER={SQLite3};Database=/a b.db;Timeout=5"), "/a b.db");
  EXPECT_EQ(sqlite_file("Provider=MSDASQL;Extended Properties=\"Driver=SQLite3;database={x.db}\""), "x.db");
  EXPECT_EQ(sqlite_file("DRIVER={PostgreSQL};Database=stock"), std::nullopt);
  EXPECT_EQ(sqlite_file("DSN=stock"), std::nullopt);
}

}  // namespace
}  // namespace tallyra::client
