#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>

#include "formatting/record_fields.h"

namespace tcerj {

class ErrorLog;
class ItemTable;
class TabelaDoTribunal;

// An unexpected error that interrupts the run (a failing query, a value that
// cannot be converted): shown to the user, the run stops where it is.
class ErroGeracao : public std::runtime_error {
public:
  explicit ErroGeracao(const QString &mensagem)
      : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
  const QString &mensagem() const { return m_mensagem; }

private:
  QString m_mensagem;
};

class Linha;
struct Layout;

// Where each column of a query is, resolved once when the query opens: rows
// are then read by position. A name the query does not return is a
// programming error that stops the run naming the query's owner and the column.
class ColunasConsulta {
public:
  ColunasConsulta(const QSqlRecord &descricao, QString origem);
  int indice(const QString &coluna) const; // throws ErroGeracao when unknown
  int quantidade() const { return m_nomes.size(); }
  const QStringList &nomes() const { return m_nomes; }
  const QString &origem() const { return m_origem; }

private:
  QHash<QString, int> m_indices; // upper-case name -> position
  QStringList m_nomes;
  QString m_origem;
};

// What every layout sees of the run. Inputs reach SQL as bound parameters:
// :EMPRESA (integer), :DTINI and :DTFIM (dates of the period), :ANO and :MES.
struct ContextoGeracao {
  QSqlDatabase db;
  int empresa = 0;
  QString unidade;         // the court's unit code as typed
  int mes = 0;             // reference month
  int ano = 0;             // year of the period
  int mexer = 0;           // exercise year (CADCLI.MEXER)
  QDate dtIni, dtFim;
  QString sDtIni, sDtFim;  // "'01.03.2010'", "'31.03.2010'"
  QString cpf;             // responsible person's CPF as typed
  QString dataInicio;      // mandate start date as shown (dd/mm/yyyy)
  bool ignorarContas = false;
  ErrorLog *log = nullptr;

  // Status code of the file being written: "1", set to "0" by a data error.
  QString status = QStringLiteral("1");

  // The layout being written and the log ID of its current record (its key
  // columns), which the rule for missing numbers names.
  const Layout *layoutAtual = nullptr;
  QString idRegistroAtual;
  // What the layout read before its records (Layout::sqlPrevio), kept while
  // the layout is written and dropped when the next one starts.
  std::any dadosDoLayout;

  // Enters a data error in the log and marks the file's status "0".
  void ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                    const QString &solucao);
  // Enters a data error without changing the file's status.
  void ESCREVE_ERRO_SEM_STATUS(int seq, const QString &tipo, const QString &id, const QString &erro,
                               const QString &solucao);

  // The court's code of an accounting funding source ("0" when unrelated).
  // Asked once per code and run: the run's records repeat a few sources.
  QString DEVOLVE_FONTE(const QString &codigo);

  // A look-up query prepared once per run (keyed by its text) and executed
  // with the given values bound in order. consulta() gives the first row
  // (vazia() when none), consultaTodas() every row.
  Linha consulta(const QString &sql, const QVariantList &valores);
  QList<Linha> consultaTodas(const QString &sql, const QVariantList &valores);
  // Whether a one-parameter look-up finds a row, asked once per value and run
  // (a code the records repeat, such as a contract or a bidding).
  bool existe(const QString &sql, const QVariant &valor);

  // The court's item tables of the tables folder, loaded on first use; a
  // missing or unreadable file stops the run with the reason.
  const TabelaDoTribunal &tabelaDespesa();
  const TabelaDoTribunal &tabelaReceita();
  // The item tables the run read and checked at its start: used from then
  // on, never read again.
  void usaTabelas(std::shared_ptr<TabelaDoTribunal> despesa, std::shared_ptr<TabelaDoTribunal> receita);

  // A number the record needs, as exact decimal text. NULL or not a number
  // gives "0" and a log entry naming the record and the column.
  QString numeroObrigatorio(const QVariant &valor, const QString &coluna);

  // The year and month of the period as the records write them: "2010", "03".
  QString anoReferencia() const { return QString::number(ano); }
  QString mesReferencia() const { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }

private:
  struct Preparada {
    std::shared_ptr<QSqlQuery> query;
    std::shared_ptr<const ColunasConsulta> colunas;
  };
  Preparada &preparada(const QString &sql, const QVariantList &valores);
  const TabelaDoTribunal &tabela(std::shared_ptr<TabelaDoTribunal> &cache, int tipo);

  QHash<QString, Preparada> m_preparadas;
  QHash<QString, QString> m_fontes;
  QHash<QString, QHash<QString, bool>> m_existentes; // look-up text -> value -> found
  std::shared_ptr<TabelaDoTribunal> m_despesa, m_receita;
};

// Prepares `sql`, binds the run's named parameters it uses (:EMPRESA,
// :DTINI, :DTFIM, :ANO, :MES) and executes it, forward only, numbers exact.
// False with the database's message in `erro`.
bool abreComParametros(QSqlQuery &q, const QString &sql, const ContextoGeracao &ctx, QString *erro);

// A row of a query, read by column name through the query's resolved positions.
class Linha {
public:
  Linha() = default; // no row
  Linha(std::shared_ptr<const ColunasConsulta> colunas, QVariantList valores,
        ContextoGeracao *contexto = nullptr);
  // The current row of an open query, every column read by position.
  static Linha atual(const QSqlQuery &q, const std::shared_ptr<const ColunasConsulta> &colunas,
                     ContextoGeracao *contexto);

  bool vazia() const { return !m_colunas; }
  QVariant valor(const QString &coluna) const;
  // The column's text: empty for null, dates as dd/mm/yyyy, numbers as written.
  QString texto(const QString &coluna) const;
  QDate data(const QString &coluna) const; // null date when empty
  bool nulo(const QString &coluna) const { return valor(coluna).isNull(); }
  ContextoGeracao *contexto() const { return m_contexto; }
  const ColunasConsulta *colunas() const { return m_colunas.get(); }

private:
  std::shared_ptr<const ColunasConsulta> m_colunas;
  QVariantList m_valores;
  ContextoGeracao *m_contexto = nullptr;
};

// A court layout: number, the query and the record, one field a line in the
// order of the court's table. Its heading and file are the registry's
// (layouts/layout_registry), filled in when it matches the layout to its row.
struct Layout {
  int numero = 0; // the court's layout number
  // Which of the court's rows with this number the layout is: the table gives
  // 19 to the bid invitees (1) and to the reversals of commitments (2).
  int ocorrencia = 1;
  QString titulo;  // heading, from the registry
  QString arquivo; // file name, from the registry
  // Record width in characters (may depend on the exercise).
  std::function<int(const ContextoGeracao &)> largura;
  // Query text with the run's named parameters.
  std::function<QString(const ContextoGeracao &)> sql;
  // Optional: the query as the accounting system has always run it, when
  // `sql` is an equivalent one that avoids needless work (same rows, same
  // order; tests/query_equivalence_test proves it on the demo). The
  // benchmark reports both floors.
  std::function<QString(const ContextoGeracao &)> sqlDescrito;
  // The fields of one record for a row; may log data errors through the context.
  std::function<QList<Field>(const Linha &, ContextoGeracao &)> registro;
  // Optional: runs once before the query (court tables, look-ups).
  std::function<void(ContextoGeracao &)> prepara;
  // Optional: a query with the run's parameters that `prepara` reads whole
  // before the records, so that no record asks the database again. It is
  // one of the run's own queries: the benchmark's floor runs it too.
  std::function<QString(const ContextoGeracao &)> sqlPrevio;
  // Optional: false leaves the layout out of the run (no file, no status row).
  std::function<bool(const ContextoGeracao &)> existe;
  // How a data error found by the core names a record: TIPO, and the key
  // columns whose texts, joined by "/", make the ID.
  QString tipoErro;
  QStringList chave;

  bool existeEm(const ContextoGeracao &c) const { return !existe || existe(c); }
  // The TIPO of the core's entries: tipoErro, else the heading without its number.
  QString tipoDoLog() const;
};

// Field helpers shared by the layouts' record tables.
namespace campo {
Field unidade(const ContextoGeracao &c);                         // FORMATA_NUMERO(unit, 4)
Field texto(int largura, const QString &valor);                  // written as it is
Field limpo(int largura, const QString &valor);                  // LIMPA_TEXTO
Field numero(int largura, const QString &valor);                 // FORMATA_NUMERO
Field data(const Linha &l, const QString &coluna);               // FORMATA_DATA, 8
// Amount field: NULL or not a number is written as zero and logged through
// the row's context.
Field valor(const Linha &l, const QString &coluna, int largura = 16);
Field valorDe(const QVariant &v, int largura = 16, int decimais = 2);
Field competencia(const Linha &l, const QString &ano = QStringLiteral("ANO"),
                  const QString &mes = QStringLiteral("MES")); // FORMATA_NUMERO(ano+mes, 6)
Field branco(int largura);
QString catec8(const Linha &l, const QString &coluna = QStringLiteral("CATEC")); // first 8 digits
QString tipoProjAtiv(const QString &projativ); // "3" for a leading 0, else that character
// The sub-commitment of a global or estimated commitment (TPEM "GL" or "ES"),
// otherwise "0", in a field of 10.
Field subempenho(const Linha &l);
} // namespace campo

} // namespace tcerj
