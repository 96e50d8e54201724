#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

#include "formatting/record_fields.h"

namespace tcerj {

class ErrorLog;
class ItemTable;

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

// What every layout sees of the run. Inputs reach SQL as bound parameters:
// :EMPRESA (integer), :DTINI and :DTFIM (dates of the period).
struct ContextoGeracao {
  QSqlDatabase db;
  int empresa = 0;
  QString unidade;         // the court's unit code as typed
  int mes = 0;             // reference month
  int mexer = 0;           // exercise year (CADCLI.MEXER)
  QDate dtIni, dtFim;
  QString sDtIni, sDtFim;  // "'01.03.2010'", "'31.03.2010'": records read characters of them
  QString cpf;             // responsible person's CPF as typed
  QString dataInicio;      // mandate start date as shown (dd/mm/yyyy)
  bool ignorarContas = false;
  ErrorLog *log = nullptr;
  // Court item tables, when the run has loaded them (revenue and expense).
  const ItemTable *itensReceita = nullptr;
  const ItemTable *itensDespesa = nullptr;

  // Status code of the file being written: "1", set to "0" by a data error.
  QString status = QStringLiteral("1");

  // Enters a data error in the log and marks the file's status "0".
  void ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                    const QString &solucao);

  // The court's code of an accounting funding source ("0" when unrelated).
  QString DEVOLVE_FONTE(const QString &codigo);

  // A look-up query prepared once per run and executed per line with the
  // given values bound in order. Returns the first row (empty when none).
  QSqlRecord consulta(const QString &sql, const QVariantList &valores);

  // The year of the period as the records write it (characters 8 to 11 of sDtFim).
  QString anoReferencia() const { return sDtFim.mid(7, 4); }

private:
  QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
};

// A row of a layout's query, read the way the records read columns.
class Linha {
public:
  explicit Linha(const QSqlRecord &registro) : m_r(registro) {}
  QVariant valor(const QString &coluna) const;
  // The column's text: empty for null, dates as dd/mm/yyyy, numbers as written.
  QString texto(const QString &coluna) const;
  QDate data(const QString &coluna) const; // null date when empty
  bool nulo(const QString &coluna) const { return valor(coluna).isNull(); }
  const QSqlRecord &registro() const { return m_r; }

private:
  QSqlRecord m_r;
};

// A court layout: number, heading, file, the query and the record, one field a
// line in the order of the court's table.
struct Layout {
  int numero = 0;
  QString titulo;
  QString arquivo;
  // Record width in characters (may depend on the exercise).
  std::function<int(const ContextoGeracao &)> largura;
  // Query text with the run's named parameters.
  std::function<QString(const ContextoGeracao &)> sql;
  // The fields of one record for a row; may log data errors through the context.
  std::function<QList<Field>(const Linha &, ContextoGeracao &)> registro;
};

// Field helpers shared by the layouts' record tables.
namespace campo {
Field unidade(const ContextoGeracao &c);                         // FORMATA_NUMERO(unit, 4)
Field texto(int largura, const QString &valor);                  // written as it is
Field limpo(int largura, const QString &valor);                  // LIMPA_TEXTO
Field numero(int largura, const QString &valor);                 // FORMATA_NUMERO
Field data(const Linha &l, const QString &coluna);               // FORMATA_DATA, 8
Field valor(const Linha &l, const QString &coluna, int largura = 16); // amount field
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
