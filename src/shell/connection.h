#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

#include "platform/database_builder.h"

namespace tcerj {

// Opens `db` on `nome` with the system's connection settings (Firebird,
// dialect 3, Unicode text to and from the WIN1252 database).
void configuraConexao(QSqlDatabase &db, const QString &nome, const DatabaseLogin &login);

// Opens and closes a throw-away connection to `arquivo` in the folder of
// `tipo` (its first "D" read as "B"). True when that worked; the error is not
// shown, but `motivo` receives the engine's words and `erro` the error itself.
bool TESTA_CONEXAO(const QString &arquivo, const QString &tipo, QString *motivo = nullptr,
                   QSqlError *erro = nullptr);

inline const QString kMensagemBancoNaoEncontrado =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
inline const QString kCaptionErroBanco = QStringLiteral("Erro na Base de Dados");
inline const QString kFimDoSistema = QStringLiteral(" !!! O Sistema será finalizado.");

// Why the database of the installation could not be reached, as the clerk
// can act on it.
enum class FalhaDoBanco {
  ConfiguracaoAusente,  // no KVOR.INI where the program reads it
  ConfiguracaoIlegivel, // a KVOR.INI that cannot be read (a folder, a disk error)
  Ausente,              // no database file at the path
  Vazio,                // a database file of 0 bytes
  Danificado,           // not a database, or cut short
  EmUso,                // held by another program
  SomenteLeitura,       // the file or its disk refuses writes
  ServidorFora,         // the server does not answer
  AcessoRecusado,       // login or password refused
  Outra,
};

struct DiagnosticoBanco {
  FalhaDoBanco tipo = FalhaDoBanco::Outra;
  // The fatal message: what failed first, ending with "O Sistema será finalizado.".
  // A missing database gives exactly kMensagemBancoNaoEncontrado.
  QString mensagem;
};

// Tells why the pre-flight test of `arquivo` failed with `erro`: first the
// KVOR.INI files the folders come from (named by their full path), then the
// database file itself (on this host, when the installation is local), then
// the engine's error. Reads files only.
DiagnosticoBanco diagnosticaBanco(const QString &arquivo, const QSqlError &erro);

} // namespace tcerj
