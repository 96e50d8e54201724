#include "shell/data_module.h"

#include <QSqlError>

#include "platform/database_error.h"
#include "platform/messages.h"
#include "platform/table_gateway.h"
#include "shell/configuration.h"
#include "shell/connection.h"

namespace tcerj {
namespace {

const QString kConexao = QStringLiteral("Conexao");
Tdm *g_dm = nullptr;

} // namespace

Tdm::Tdm() { g_dm = this; }

Tdm::~Tdm() {
  if (QSqlDatabase::contains(kConexao)) {
    QSqlDatabase::database(kConexao, false).close();
    QSqlDatabase::removeDatabase(kConexao);
  }
  if (g_dm == this)
    g_dm = nullptr;
}

Tdm *Tdm::instancia() { return g_dm; }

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
  const bool alcancavel = TESTA_CONEXAO(arquivo, QStringLiteral("D"));
  if (!alcancavel) {
    m_finalizar = true;
    mostraMensagem(MessageIcon::Error, kMensagemBancoNaoEncontrado, kCaptionErroBanco);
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
  if (m_emTransacao || m_usos > 0)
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
  m_emTransacao = false;
  m_falhaInterna.clear();
}

QSqlDatabase Tdm::conexao() const { return QSqlDatabase::database(kConexao, false); }

void Tdm::falhaBanco(const QSqlError &e) {
  m_erroBanco = databaseErrorMessage(e);
  mostraMensagem(MessageIcon::Error, m_erroBanco, kCaptionErroBanco);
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

TransacaoBanco::TransacaoBanco(Tdm &dm) : m_dm(dm) {
  if (!dm.conecta()) {
    m_erro = QStringLiteral("Sem conexão com o banco de dados.");
    return;
  }
  if (dm.emTransacao()) {
    m_ok = true; // an outer save owns the transaction
    return;
  }
  QSqlDatabase db = dm.conexao();
  m_ok = db.transaction();
  if (!m_ok) {
    const QSqlError e = db.lastError();
    m_erro = QStringLiteral("Não foi possível iniciar a gravação. ") + mensagemDoBanco(e);
    if (tcerj::conexaoPerdida(e)) {
      m_conexaoPerdida = true;
      dm.descartaConexao();
    }
    return;
  }
  m_propria = true;
  dm.m_emTransacao = true;
  dm.m_falhaInterna.clear();
}

void TransacaoBanco::rollback() {
  QSqlDatabase db = m_dm.conexao();
  const bool ok = db.rollback();
  const QSqlError e = db.lastError();
  m_dm.m_emTransacao = false;
  m_dm.m_falhaInterna.clear();
  if (!ok && tcerj::conexaoPerdida(e)) {
    m_conexaoPerdida = true;
    m_dm.descartaConexao();
  }
}

bool TransacaoBanco::commit() {
  if (!m_ok || m_concluida)
    return false;
  if (!m_propria) {
    if (!m_dm.m_falhaInterna.isEmpty()) {
      m_erro = m_dm.m_falhaInterna;
      return false;
    }
    m_concluida = true;
    return true;
  }
  m_concluida = true;
  if (!m_dm.m_falhaInterna.isEmpty()) {
    m_erro = m_dm.m_falhaInterna;
    rollback();
    return false;
  }
  QSqlDatabase db = m_dm.conexao();
  if (db.commit()) {
    m_dm.m_emTransacao = false;
    return true;
  }
  const QSqlError e = db.lastError();
  m_erro = QStringLiteral("A gravação não foi concluída e foi desfeita. ") + mensagemDoBanco(e);
  m_dm.m_emTransacao = false;
  m_dm.m_falhaInterna.clear();
  // The driver lets go of a transaction whose commit failed while the
  // database keeps it open, with its locks, in our attachment; nothing can
  // roll it back by handle and a plain close leaves it behind. Another
  // attachment ends ours, which makes the database roll the transaction back,
  // and the next use connects again.
  m_conexaoPerdida = tcerj::conexaoPerdida(e);
  if (!m_conexaoPerdida)
    m_dm.encerraAnexo();
  m_dm.descartaConexao();
  return false;
}

void TransacaoBanco::desfaz(const QString &motivo) {
  if (!m_ok || m_concluida)
    return;
  m_concluida = true;
  if (m_erro.isEmpty())
    m_erro = motivo;
  if (m_propria)
    rollback();
  else if (m_dm.m_falhaInterna.isEmpty())
    m_dm.m_falhaInterna = motivo.isEmpty() ? QStringLiteral("Uma parte da gravação falhou.") : motivo;
}

TransacaoBanco::~TransacaoBanco() {
  if (m_ok && !m_concluida)
    desfaz(QStringLiteral("Uma parte da gravação não foi concluída."));
}

} // namespace tcerj
