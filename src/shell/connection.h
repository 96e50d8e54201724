#pragma once
#include <QSqlDatabase>
#include <QString>

#include "platform/database_builder.h"

namespace tcerj {

// Opens `db` on `nome` with the system's connection settings (Firebird,
// dialect 3, Unicode text to and from the WIN1252 database).
void configuraConexao(QSqlDatabase &db, const QString &nome, const DatabaseLogin &login);

// Opens and closes a throw-away connection to `arquivo` in the folder of
// `tipo` (its first "D" read as "B"). True when that worked; the error is not
// shown, but `motivo` receives the engine's words.
bool TESTA_CONEXAO(const QString &arquivo, const QString &tipo, QString *motivo = nullptr);

inline const QString kMensagemBancoNaoEncontrado =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
inline const QString kCaptionErroBanco = QStringLiteral("Erro na Base de Dados");

} // namespace tcerj
