#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "data/shared_connection.h"

namespace tcerj {

// The data module: created first, lives for the whole run, owns the one
// connection "Conexao" and the data sets the windows share. The connection
// opens on first use, after the pre-flight test.
class Tdm : public ConexaoCompartilhada {
public:
  Tdm();
  ~Tdm();
  Tdm(const Tdm &) = delete;
  Tdm &operator=(const Tdm &) = delete;

  // Opens the connection when it is not open yet. When the pre-flight test
  // fails it keeps the fatal message in falhas() (what failed, first: see
  // diagnosticaBanco), still makes the real
  // attempt and keeps why that failed, and returns false: the program must
  // end. Nothing is shown here; the caller shows falhas().
  bool conecta() override;
  bool conectado() const;
  // Closes the connection (the next use opens it again). Refused, with false,
  // while a save holds a transaction or a run or an edit holds the connection
  // (ConexaoEmUso): closing would throw their work away.
  bool desconecta();
  // The connection broke under a statement (server down, attachment killed):
  // forget it and its transaction, so that the next use connects again.
  void descartaConexao() override;
  // Set once the database proved unreachable (the fatal message is kept).
  bool finalizar() const { return m_finalizar; }
  // The message of the last database failure of the shared data sets (also
  // kept in falhas() for the caller to show), empty after a success: an empty
  // record then means no row.
  const QString &erroBanco() const { return m_erroBanco; }

  // The open connection (conecta() first).
  QSqlDatabase conexao() const override;

  // qrEntidade: the entity's name, or nullopt when it does not exist.
  std::optional<QString> qrEntidade(int empresa);
  // qrCliente / cdsCli: the installation record (empty when none).
  QSqlRecord qrCliente();
  // cdsEmpresa: the entity record (empty when none).
  QSqlRecord cdsEmpresa(int empresa);
  // CdsResponsavel: the query over one person of the register, executed. When
  // it fails the database's message is kept (erroBanco(), falhas()) and the
  // query is not active (isActive() false): the caller must not take it for an
  // empty register.
  QSqlQuery CdsResponsavel(int empresa, int codigo);

private:
  QSqlRecord primeiroRegistro(QSqlQuery &q, bool preparada);
  void falhaBanco(const QSqlError &erro);
  // Ends this program's attachment from a second one (MON$ATTACHMENTS), so
  // that the database rolls back what the driver can no longer reach.
  void encerraAnexo() override;

  bool m_finalizar = false;
  QString m_erroBanco;
  qlonglong m_idAnexo = -1; // CURRENT_CONNECTION of the open connection
};

} // namespace tcerj
