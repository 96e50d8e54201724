#pragma once
#include <QString>
#include <QStringList>

namespace tcerj {

struct DatabaseLogin {
  QString usuario;
  QString senha;
};

// The schema scripts of the accounting database (db/*.sql, in name order), as
// built into the program.
QStringList scriptsDoEsquema();
// All of them joined: what a database built now would hold. Tests key their
// template database by it.
QString textoDoEsquema();

// Creates a Firebird database file at `arquivo` (dialect 3, WIN1252) and runs
// the schema scripts in it as `login`, so that the objects belong to the
// program's login, with forced writes off while the schema is built (each DDL
// statement commits) and on again at the end. Uses the isql tool of the Firebird installation (setting
// TCERJ_ISQL, default "isql-fb" on Linux, "isql" elsewhere). On failure the
// half-built file is removed and false is returned with the reason.
bool criaBancoVazio(const QString &arquivo, const DatabaseLogin &login, QString *motivo);

// Turns the database file's forced (synchronous) writes on or off with the
// Firebird gfix tool (setting TCERJ_GFIX, default "gfix"). Bulk loads run with
// them off and turn them on again at the end; the file must not be open.
bool defineEscritaForcada(const QString &arquivo, const DatabaseLogin &login, bool forcada,
                          QString *motivo);

// Runs an isql script against an existing database (used to load bulk data).
bool executaScriptIsql(const QString &banco, const DatabaseLogin &login,
                       const QString &script, QString *motivo);

} // namespace tcerj
