#include "shell/data_module.h"

#include <QSqlError>

#include "platform/messages.h"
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
  if (!TESTA_CONEXAO(arquivo, QStringLiteral("D"))) {
    m_finalizar = true;
    mostraMensagem(MessageIcon::Error, kMensagemBancoNaoEncontrado, kCaptionErroBanco);
    return false;
  }
  QSqlDatabase db = QSqlDatabase::contains(kConexao)
                        ? QSqlDatabase::database(kConexao, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConexao);
  configuraConexao(db, nomeDoBanco(arquivo), loginDoBanco());
  if (!db.open()) {
    m_finalizar = true;
    mostraMensagem(MessageIcon::Error, db.lastError().text(), kCaptionErroBanco);
    return false;
  }
  return true;
}

void Tdm::desconecta() {
  if (QSqlDatabase::contains(kConexao))
    QSqlDatabase::database(kConexao, false).close();
  m_emTransacao = false;
}

QSqlDatabase Tdm::conexao() const { return QSqlDatabase::database(kConexao, false); }

QSqlRecord Tdm::primeiroRegistro(QSqlQuery &q) {
  if (!q.exec()) {
    erro(q.lastError().text(), kCaptionErroBanco);
    return {};
  }
  return q.next() ? q.record() : QSqlRecord();
}

std::optional<QString> Tdm::qrEntidade(int empresa) {
  if (!conecta())
    return std::nullopt;
  QSqlQuery q(conexao());
  q.prepare(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA =:EMPRESA"));
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  const QSqlRecord r = primeiroRegistro(q);
  if (r.isEmpty())
    return std::nullopt;
  return r.value(QStringLiteral("NOME")).toString();
}

QSqlRecord Tdm::qrCliente() {
  if (!conecta())
    return {};
  QSqlQuery q(conexao());
  q.prepare(QStringLiteral("SELECT * FROM CADCLI"));
  return primeiroRegistro(q);
}

QSqlRecord Tdm::cdsEmpresa(int empresa) {
  if (!conecta())
    return {};
  QSqlQuery q(conexao());
  q.prepare(QStringLiteral("select *\nfrom TABEMPRESA\nWHERE\nEMPRESA =:EMPRESA"));
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  return primeiroRegistro(q);
}

QSqlQuery Tdm::CdsResponsavel(int empresa, int codigo) {
  QSqlQuery q(conexao());
  if (!conecta())
    return q;
  q.prepare(QStringLiteral("SELECT * FROM RESPONSAVEIS RS\nWHERE\nEMPRESA =:EMPRESA AND\n"
                           "CODIGO =:CODIGO"));
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  q.bindValue(QStringLiteral(":CODIGO"), codigo);
  q.exec();
  return q;
}

TransacaoBanco::TransacaoBanco(Tdm &dm) : m_dm(dm) {
  if (!dm.conecta()) {
    m_erro = QStringLiteral("sem conexão com o banco de dados");
    return;
  }
  if (dm.emTransacao()) {
    m_ok = true; // an outer save owns the transaction
    return;
  }
  QSqlDatabase db = dm.conexao();
  m_ok = db.transaction();
  if (!m_ok) {
    m_erro = db.lastError().text();
    return;
  }
  m_propria = true;
  dm.setEmTransacao(true);
}

bool TransacaoBanco::commit() {
  if (!m_ok || m_concluida)
    return false;
  m_concluida = true;
  if (!m_propria)
    return true;
  QSqlDatabase db = m_dm.conexao();
  m_dm.setEmTransacao(false);
  if (db.commit())
    return true;
  m_erro = db.lastError().text();
  db.rollback();
  return false;
}

TransacaoBanco::~TransacaoBanco() {
  if (m_propria && !m_concluida) {
    m_dm.conexao().rollback();
    m_dm.setEmTransacao(false);
  }
}

} // namespace tcerj
