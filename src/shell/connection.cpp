#include "shell/connection.h"

#include <QAtomicInt>

#include "data/database_error.h"
#include "shell/configuration.h"

namespace tcerj {

void configuraConexao(QSqlDatabase &db, const QString &nome, const DatabaseLogin &login) {
  db.setDatabaseName(nome);
  db.setUserName(login.usuario);
  db.setPassword(login.senha);
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

bool TESTA_CONEXAO(const QString &arquivo, const QString &tipo, QString *motivo) {
  static QAtomicInt serial;
  const QString nomeConexao = QStringLiteral("FBConnection_teste_%1").arg(serial.fetchAndAddRelaxed(1));
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    configuraConexao(db, nomeDoBanco(arquivo, tipo), loginDoBanco());
    ok = db.open();
    if (!ok && motivo)
      *motivo = databaseErrorMessage(db.lastError());
    db.close();
  }
  QSqlDatabase::removeDatabase(nomeConexao);
  return ok;
}

} // namespace tcerj
