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
  // fails it shows the fatal message and returns false: the program must end.
  bool conecta();
  bool conectado() const;
  // Closes the connection (the next use opens it again).
  void desconecta();
  // Set once the fatal database message has been shown.
  bool finalizar() const { return m_finalizar; }

  // The open connection (conecta() first).
  QSqlDatabase conexao() const;

  // qrEntidade: the entity's name, or nullopt when it does not exist.
  std::optional<QString> qrEntidade(int empresa);
  // qrCliente / cdsCli: the installation record (empty when none).
  QSqlRecord qrCliente();
  // cdsEmpresa: the entity record (empty when none).
  QSqlRecord cdsEmpresa(int empresa);
  // CdsResponsavel: the query over one person of the register, executed.
  QSqlQuery CdsResponsavel(int empresa, int codigo);

  // Transactions on the shared connection: a writer starts one only when none
  // is active (see TransacaoBanco).
  bool emTransacao() const { return m_emTransacao; }
  void setEmTransacao(bool ativa) { m_emTransacao = ativa; }

private:
  QSqlRecord primeiroRegistro(QSqlQuery &q);

  bool m_finalizar = false;
  bool m_emTransacao = false;
};

// Guard for a save on the shared connection: begins a transaction when none is
// active, commits on commit(), rolls back on destruction otherwise.
class TransacaoBanco {
public:
  explicit TransacaoBanco(Tdm &dm);
  ~TransacaoBanco();
  TransacaoBanco(const TransacaoBanco &) = delete;
  TransacaoBanco &operator=(const TransacaoBanco &) = delete;

  bool iniciada() const { return m_ok; }
  bool commit();
  QString erro() const { return m_erro; }

private:
  Tdm &m_dm;
  bool m_propria = false;
  bool m_ok = false;
  bool m_concluida = false;
  QString m_erro;
};

} // namespace tcerj
