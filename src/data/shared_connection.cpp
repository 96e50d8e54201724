#include "data/shared_connection.h"

#include <QSqlError>

#include "data/database_error.h"
#include "data/table_gateway.h"

namespace tcerj {

TransacaoBanco::TransacaoBanco(ConexaoCompartilhada &dm) : m_dm(dm) {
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
