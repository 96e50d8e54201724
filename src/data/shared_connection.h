#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

#include "platform/message_types.h"

namespace tcerj {

// The one connection the program's windows and runs share, as the save layer
// sees it: whether a transaction or a longer piece of work holds it, and how to
// let it go when it broke. The data module is the program's implementation.
class ConexaoCompartilhada {
public:
  virtual ~ConexaoCompartilhada() = default;

  // Opens the connection when it is not open yet; false when it cannot be,
  // with the reasons kept in falhas().
  virtual bool conecta() = 0;
  // The open connection (conecta() first).
  virtual QSqlDatabase conexao() const = 0;
  // The connection broke under a statement: forget it and its transaction,
  // so that the next use connects again.
  virtual void descartaConexao() = 0;

  // Transactions on the shared connection: a writer starts one only when none
  // is active (see TransacaoBanco).
  bool emTransacao() const { return m_emTransacao; }
  bool emUso() const { return m_usos > 0; }

  // What went wrong on the connection and has not been shown yet (a database
  // that cannot be reached, the engine's reasons), oldest first. Nothing here
  // shows them: the window or the command line that called takes them.
  const QList<Message> &falhas() const { return m_falhas; }
  QList<Message> tomaFalhas() { return std::exchange(m_falhas, {}); }

protected:
  void registraFalha(const Message &falha) { m_falhas.append(falha); }
  // Ends this program's attachment from a second one, so that the database
  // rolls back a transaction the driver can no longer reach.
  virtual void encerraAnexo() = 0;
  void esqueceTransacao() {
    m_emTransacao = false;
    m_falhaInterna.clear();
  }

private:
  friend class TransacaoBanco;
  friend class ConexaoEmUso;
  bool m_emTransacao = false;
  QString m_falhaInterna; // set by a nested guard that did not commit
  int m_usos = 0;
  QList<Message> m_falhas;
};

// Held by whatever works on the shared connection for longer than one call (a
// generation run, a window with pending edits over rows it read): while one
// exists, the data module refuses to close it.
class ConexaoEmUso {
public:
  explicit ConexaoEmUso(ConexaoCompartilhada &dm) : m_dm(dm) { ++m_dm.m_usos; }
  ~ConexaoEmUso() { --m_dm.m_usos; }
  ConexaoEmUso(const ConexaoEmUso &) = delete;
  ConexaoEmUso &operator=(const ConexaoEmUso &) = delete;

private:
  ConexaoCompartilhada &m_dm;
};

// Guard for a save on the shared connection. The outermost guard begins the
// transaction and owns it: commit() commits it, leaving without commit() rolls
// it back. A guard created while a transaction is active is nested: its
// commit() only says that its part succeeded, and leaving it without commit()
// (or calling desfaz()) dooms the outer transaction, whose commit() then rolls
// back and fails with the inner reason. A lost connection is forgotten
// (ConexaoCompartilhada::descartaConexao) so the next use reconnects.
class TransacaoBanco {
public:
  explicit TransacaoBanco(ConexaoCompartilhada &dm);
  ~TransacaoBanco();
  TransacaoBanco(const TransacaoBanco &) = delete;
  TransacaoBanco &operator=(const TransacaoBanco &) = delete;

  bool iniciada() const { return m_ok; }
  bool propria() const { return m_propria; }
  // False when the transaction could not be committed or is doomed; erro() says why.
  bool commit();
  // Gives the transaction up now: rolls back an own one, dooms an outer one.
  void desfaz(const QString &motivo);
  QString erro() const { return m_erro; }
  bool conexaoPerdida() const { return m_conexaoPerdida; }

private:
  void rollback();

  ConexaoCompartilhada &m_dm;
  bool m_propria = false;
  bool m_ok = false;
  bool m_concluida = false;
  bool m_conexaoPerdida = false;
  QString m_erro;
};

} // namespace tcerj
