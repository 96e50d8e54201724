#pragma once
#include <QSqlError>
#include <QString>

namespace tcerj {

// What kind of database failure the engine reported.
enum class DatabaseFailure {
  Other,
  Damaged,      // the file is cut short or corrupt
  InUse,        // another program holds the file
  LoginRefused, // user name or password not accepted
  Unreachable,  // the server does not answer
  NotFound,     // no database file at the path
  ReadOnly,     // the file or its folder cannot be written
};

DatabaseFailure classifyDatabaseError(const QString &textoDoBanco);
// Its meaning for the user, in Portuguese.
const char *databaseFailureMeaning(DatabaseFailure tipo);

// A database failure for the user: its meaning in Portuguese, then the
// engine's own words (Firebird reports in English). The password never
// appears in what the engine says. A refused change (a key, a constraint) is
// worded by mensagemDoBanco.
QString databaseErrorMessage(const QSqlError &erro);
QString databaseErrorMessage(const QString &textoDoBanco);

} // namespace tcerj
