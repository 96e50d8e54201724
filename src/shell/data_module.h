#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace tcerj {

// The data module: created first, lives for the whole run, owns the one
// connection "Conexao" and the data sets the windows share. The connection
// opens on first use, after the pre-flight test.
class Tdm {
public:
  Tdm();
  ~Tdm();
  Tdm(const Tdm &) = delete;
  Tdm &operator=(const Tdm &) = delete;

  static Tdm *instancia(); // the module of this run, or nullptr

  // Opens the connection when it is not open yet. When the pre-flight test
  // fails it shows the fatal message, still makes the real attempt and shows
  // why that failed, and returns false: the program must end.
  bool conecta();
  bool conectado() const;
  // Closes the connection (the next use opens it again). Refused, with false,
  // while a save holds a transaction or a run or an edit holds the connection
  // (ConexaoEmUso): closing would throw their work away.
  bool desconecta();
  // The connection broke under a statement (server down, attachment killed):
  // forget it and its transaction, so that the next use connects again.
  void descartaConexao();
  // Set once the fatal database message has been shown.
  bool finalizar() const { return m_finalizar; }
  // The message of the last database failure of the shared data sets (shown
  // already), empty after a success: an empty record then means no row.
  const QString &erroBanco() const { return m_erroBanco; }

  // The open connection (conecta() first).
  QSqlDatabase conexao() const;

  // qrEntidade: the entity's name, or nullopt when it does not exist.
  std::optional<QString> qrEntidade(int empresa);
  // qrCliente / cdsCli: the installation record (empty when none).
  QSqlRecord qrCliente();
  // cdsEmpresa: the entity record (empty when none).
  QSqlRecord cdsEmpresa(int empresa);
  // CdsResponsavel: the query over one person of the register, executed. When
  // it fails the database's message is shown and the query is not active
  // (isActive() false): the caller must not take it for an empty register.
  QSqlQuery CdsResponsavel(int empresa, int codigo);

  // Transactions on the shared connection: a writer starts one only when none
  // is active (see TransacaoBanco).
  bool emTransacao() const { return m_emTransacao; }
  bool emUso() const { return m_usos > 0; }

private:
  friend class TransacaoBanco;
  friend class ConexaoEmUso;
  QSqlRecord primeiroRegistro(QSqlQuery &q, bool preparada);
  void falhaBanco(const QSqlError &erro);
  // Ends this program's attachment from a second one (MON$ATTACHMENTS), so
  // that the database rolls back what the driver can no longer reach.
  void encerraAnexo();

  bool m_finalizar = false;
  QString m_erroBanco;
  qlonglong m_idAnexo = -1; // CURRENT_CONNECTION of the open connection
  bool m_emTransacao = false;
  QString m_falhaInterna; // set by a nested guard that did not commit
  int m_usos = 0;
};

// Held by whatever works on the shared connection for longer than one call (a
// generation run, a window with pending edits over rows it read): while one
// exists, Tdm::desconecta() refuses.
class ConexaoEmUso {
public:
  explicit ConexaoEmUso(Tdm &dm) : m_dm(dm) { ++m_dm.m_usos; }
  ~ConexaoEmUso() { --m_dm.m_usos; }
  ConexaoEmUso(const ConexaoEmUso &) = delete;
  ConexaoEmUso &operator=(const ConexaoEmUso &) = delete;

private:
  Tdm &m_dm;
};

// Guard for a save on the shared connection. The outermost guard begins the
// transaction and owns it: commit() commits it, leaving without commit() rolls
// it back. A guard created while a transaction is active is nested: its
// commit() only says that its part succeeded, and leaving it without commit()
// (or calling desfaz()) dooms the outer transaction, whose commit() then rolls
// back and fails with the inner reason. A lost connection is forgotten
// (Tdm::descartaConexao) so the next use reconnects.
class TransacaoBanco {
public:
  explicit TransacaoBanco(Tdm &dm);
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

  Tdm &m_dm;
  bool m_propria = false;
  bool m_ok = false;
  bool m_concluida = false;
  bool m_conexaoPerdida = false;
  QString m_erro;
};

} // namespace tcerj
