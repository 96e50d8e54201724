#include "shell/data_module.h"

#include <QSqlError>

#include "data/database_error.h"
#include "data/table_gateway.h"
#include "shell/configuration.h"
#include "shell/connection.h"

namespace tcerj {
namespace {

const QString kConexao = QStringLiteral("Conexao");
} // namespace

Tdm::Tdm() = default;

Tdm::~Tdm() {
  if (QSqlDatabase::contains(kConexao)) {
    QSqlDatabase::database(kConexao, false).close();
    QSqlDatabase::removeDatabase(kConexao);
  }
}

bool Tdm::conectado() const {
  return QSqlDatabase::contains(kConexao) && QSqlDatabase::database(kConexao, false).isOpen();
}

bool Tdm::conecta() {
  if (conectado())
    return true;
  if (m_finalizar)
    return false;
  // The connection event: the pre-flight test decides before the real open.
  const QString arquivo = arquivoDoBanco();
  QSqlError erroTeste;
  const bool alcancavel = TESTA_CONEXAO(arquivo, QStringLiteral("D"), nullptr, &erroTeste);
  if (!alcancavel) {
    m_finalizar = true;
    // The first line says what failed: "não encontrada" only for a file
    // that is not there.
    registraFalha({MessageIcon::Error, kCaptionErroBanco, diagnosticaBanco(arquivo, erroTeste).mensagem});
  }
  // The real attempt still goes ahead: its failure tells the engine's reason
  // (a file in use by another program is no missing file).
  QSqlDatabase db = QSqlDatabase::contains(kConexao)
                        ? QSqlDatabase::database(kConexao, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConexao);
  configuraConexao(db, nomeDoBanco(arquivo), loginDoBanco());
  if (!db.open()) {
    m_finalizar = true;
    falhaBanco(db.lastError());
    return false;
  }
  if (!alcancavel) {
    db.close();
    return false;
  }
  // A transaction the driver kept from before the connection was closed under
  // it (a generation run reads the month in one) would be taken by every query
  // of the new attachment and fail them: it is let go of here.
  db.rollback();
  m_erroBanco.clear();
  QSqlQuery id(db);
  m_idAnexo = id.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && id.next()
                  ? id.value(0).toLongLong()
                  : -1;
  return true;
}

bool Tdm::desconecta() {
  if (emTransacao() || emUso())
    return false;
  if (QSqlDatabase::contains(kConexao))
    QSqlDatabase::database(kConexao, false).close();
  return true;
}

void Tdm::encerraAnexo() {
  if (m_idAnexo < 0 || !conectado())
    return;
  const QString nome = QStringLiteral("ConexaoSocorro");
  {
    QSqlDatabase socorro = QSqlDatabase::cloneDatabase(conexao(), nome);
    if (socorro.open()) {
      QSqlQuery q(socorro);
      q.prepare(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"));
      q.addBindValue(m_idAnexo);
      q.exec();
      q.finish();
      socorro.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
}

void Tdm::descartaConexao() {
  if (QSqlDatabase::contains(kConexao)) {
    QSqlDatabase db = QSqlDatabase::database(kConexao, false);
    db.rollback(); // releases the driver's handle; the server has dropped it already
    db.close();
  }
  esqueceTransacao();
}

QSqlDatabase Tdm::conexao() const { return QSqlDatabase::database(kConexao, false); }

void Tdm::falhaBanco(const QSqlError &e) {
  m_erroBanco = databaseErrorMessage(e);
  registraFalha({MessageIcon::Error, kCaptionErroBanco, m_erroBanco});
}

QSqlRecord Tdm::primeiroRegistro(QSqlQuery &q, bool preparada) {
  // A statement the engine could not prepare (a damaged file) must not run on.
  if (!preparada || !q.exec()) {
    falhaBanco(q.lastError());
    return {};
  }
  if (!q.next()) {
    if (q.lastError().isValid()) {
      falhaBanco(q.lastError());
      return {};
    }
    m_erroBanco.clear();
    return {};
  }
  m_erroBanco.clear();
  return q.record();
}

std::optional<QString> Tdm::qrEntidade(int empresa) {
  if (!conecta())
    return std::nullopt;
  QSqlQuery q(conexao());
  const bool ok = q.prepare(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA =:EMPRESA"));
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  const QSqlRecord r = primeiroRegistro(q, ok);
  if (r.isEmpty())
    return std::nullopt;
  return r.value(QStringLiteral("NOME")).toString();
}

QSqlRecord Tdm::qrCliente() {
  if (!conecta())
    return {};
  QSqlQuery q(conexao());
  const bool ok = q.prepare(QStringLiteral("SELECT * FROM CADCLI"));
  return primeiroRegistro(q, ok);
}

QSqlRecord Tdm::cdsEmpresa(int empresa) {
  if (!conecta())
    return {};
  QSqlQuery q(conexao());
  const bool ok = q.prepare(QStringLiteral("select *\nfrom TABEMPRESA\nWHERE\nEMPRESA =:EMPRESA"));
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  return primeiroRegistro(q, ok);
}

QSqlQuery Tdm::CdsResponsavel(int empresa, int codigo) {
  if (!conecta())
    return QSqlQuery();
  QSqlQuery q(conexao());
  // The failure of the prepare is the one that names the reason.
  const bool ok = q.prepare(QStringLiteral("SELECT * FROM RESPONSAVEIS RS\nWHERE\nEMPRESA =:EMPRESA AND\n"
                                           "CODIGO =:CODIGO"));
  if (ok) {
    q.bindValue(QStringLiteral(":EMPRESA"), empresa);
    q.bindValue(QStringLiteral(":CODIGO"), codigo);
  }
  if (!ok || !q.exec())
    falhaBanco(q.lastError());
  else
    m_erroBanco.clear();
  return q;
}

} // namespace tcerj
