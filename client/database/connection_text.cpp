#include "client/database/connection_text.h"

#include <algorithm>

#include "automation/convert.h"
#include "automation/folded_name.h"

namespace tallyra::client {
namespace {

// One "Keyword=value" of a connection string; the value with its braces or quotes.
struct Piece {
  std::string_view keyword;
  std::string_view value;
};

// Where a value ends that may be in braces or quotes.
std::size_t value_end(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  char closing = ';';
  if (begin != std::string_view::npos && text[begin] == '{') closing = '}';
  if (begin != std::string_view::npos && (text[begin] == '"' || text[begin] == '\'')) closing = text[begin];
  std::size_t end = begin == std::string_view::npos ? text.size() : begin;
  if (closing != ';') {
    end = text.find(closing, begin + 1);
    // A doubled one stands for itself.
    while (end != std::string_view::npos && end + 1 < text.size() && text[end + 1] == closing)
      end = text.find(closing, end + 2);
    if (end == std::string_view::npos) return text.size();
  }
  return std::min(text.find(';', end), text.size());
}

// Takes the first piece off the text, its ';' too.
Piece take_piece(std::string_view& text) {
  const std::size_t semicolon = std::min(text.find(';'), text.size());
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals > semicolon) {
    const Piece piece{{}, text.substr(0, semicolon)};
    text.remove_prefix(std::min(semicolon + 1, text.size()));
    return piece;
  }
  const std::size_t end = equals + 1 + value_end(text.substr(equals + 1));
  const Piece piece{text.substr(0, equals), text.substr(equals + 1, end - equals - 1)};
  text.remove_prefix(std::min(end + 1, text.size()));
  return piece;
}

std::string bare(std::string_view value) {
  const std::string text = automation::trimmed(value);
  const bool enclosed = text.size() > 1 && ((text.front() == '{' && text.back() == '}') ||
                                            (text.front() == '"' && text.back() == '"') ||
                                            (text.front() == '\'' && text.back() == '\''));
  return enclosed ? text.substr(1, text.size() - 2) : text;
}

constexpr std::string_view secret_words[] = {"pwd",      "password", "passwd", "passphrase",
                                             "passcode", "secret",   "token"};

bool is_password(std::string_view keyword) {
  const std::string name = automation::folded(automation::trimmed(keyword));
  return std::ranges::any_of(secret_words, [&](std::string_view word) { return name.ends_with(word); });
}

// Where a value ends that begins at `begin` within a text of any form.
std::size_t loose_value_end(std::string_view text, std::size_t begin) {
  const char first = begin < text.size() ? text[begin] : ';';
  if (first == '\'' || first == '"' || first == '{')
    return std::min(text.find(first == '{' ? '}' : first, begin + 1), text.size() - 1) + 1;
  return std::min(text.find_first_of(" \t;}\"'", begin), text.size());
}

// The '=' behind a word for a secret that ends at `end`, with blanks between; nothing where there is none.
std::size_t equals_behind(std::string_view text, std::size_t end) {
  const std::size_t equals = text.find_first_not_of(" \t", end);
  return equals != std::string_view::npos && text[equals] == '=' ? equals : std::string_view::npos;
}

std::string shown_value(const Piece& piece) {
  if (is_password(piece.keyword)) return "***";
  const std::string text = automation::trimmed(piece.value);
  const bool quoted = text.size() > 1 && (text.front() == '"' || text.front() == '\'');
  if (!quoted || text.find('=') == std::string::npos) return std::string(piece.value);
  return text.front() + shown_connection(bare(text)) + text.front();
}

// "postgresql://anna:secret@host/stock", which is no connection string here, and is shown when it is refused.
std::optional<std::string> shown_address(std::string_view text) {
  const std::size_t scheme = text.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  const std::size_t user = scheme + 3;
  const std::size_t colon = text.find(':', user);
  const std::size_t at = text.rfind('@');
  if (at == std::string_view::npos || colon >= at) return std::nullopt;
  return std::string(text.substr(0, colon + 1)) + "***" + std::string(text.substr(at));
}

}  // namespace

std::string without_passwords(std::string_view text) {
  std::string result(text);
  for (const std::string_view word : secret_words) {
    std::string folded = automation::folded(result);
    for (std::size_t at = 0; (at = folded.find(word, at)) != std::string::npos; at += word.size()) {
      const std::size_t equals = equals_behind(result, at + word.size());
      if (equals == std::string::npos) continue;
      const std::size_t begin = std::min(result.find_first_not_of(" \t", equals + 1), result.size());
      result.replace(begin, loose_value_end(result, begin) - begin, "***");
      folded = automation::folded(result);
    }
  }
  return result;
}

std::string shown_connection(std::string_view connection_string) {
  if (auto address = shown_address(connection_string)) return *std::move(address);
  std::string result;
  while (!connection_string.empty()) {
    const Piece piece = take_piece(connection_string);
    if (!result.empty()) result += ';';
    if (!piece.keyword.empty()) result.append(piece.keyword) += '=';
    result += shown_value(piece);
  }
  return without_passwords(result);
}

std::optional<std::string> sqlite_file(std::string_view connection_string) {
  bool is_sqlite = false;
  std::optional<std::string> file;
  while (!connection_string.empty()) {
    const Piece piece = take_piece(connection_string);
    const std::string keyword = automation::folded(automation::trimmed(piece.keyword));
    if (keyword == "driver")
      is_sqlite = automation::folded(bare(piece.value)).find("sqlite") != std::string::npos;
    if (keyword == "database") file = bare(piece.value);
    if (keyword == "extended properties") return sqlite_file(bare(piece.value));
  }
  return is_sqlite ? file : std::nullopt;
}

}  // namespace tallyra::client
