#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "data/data_packet.h"

namespace tcerj {

// One column that a gateway writes.
struct GatewayColumn {
  enum class Tipo { Texto, Inteiro, Decimal, Data };
  QString nome;            // the database column, upper case
  Tipo tipo = Tipo::Texto;
  bool chave = false;      // part of the key that finds the row
  int cortaEm = 0;         // texts longer than this are cut before writing (0: never)
};

// What a statement did.
struct GatewayResult {
  bool ok = false;
  int linhas = 0;      // rows the statement touched
  QString erro;        // in Portuguese, with the database's own text (empty when ok)
  QSqlError erroBanco; // the driver's error, for tests and logs
  bool conexaoPerdida = false;
};

// A table described as data: its name, its key and the columns the program
// writes. It gives the INSERT, UPDATE and DELETE statements with every value
// bound, never written into the text; names are checked to be plain upper-case
// identifiers, so a gateway cannot carry anything but a table and its columns.
//
//   TableGateway g(QStringLiteral("FONCODIGO"),
//                  {{"FONCODIGO", GatewayColumn::Tipo::Texto, true},
//                   {"FONCODIGOTCE", GatewayColumn::Tipo::Texto, false, 4}});
//   g.altera(db, original, novo, {"FONCODIGOTCE"});
class TableGateway {
public:
  // Rows found by the key alone, or by the key and the changed columns still
  // holding the values that were read (another user's change is then a
  // conflict, not overwritten).
  enum class Condicao { Chave, ChaveEAlterados };

  TableGateway() = default;
  TableGateway(QString tabela, QList<GatewayColumn> colunas, Condicao condicao = Condicao::Chave);

  bool valido() const { return m_erro.isEmpty(); }
  QString erro() const { return m_erro; } // why the description is not usable
  const QString &tabela() const { return m_tabela; }
  const QList<GatewayColumn> &colunas() const { return m_colunas; }
  QStringList chave() const;
  const GatewayColumn *coluna(const QString &nome) const;

  // The statements, with one "?" per value, in the order the methods bind them.
  QString sqlInsert(const QStringList &colunas) const;
  QString sqlUpdate(const QStringList &alteradas) const;
  QString sqlDelete() const;

  // The row's values as the database takes them: texts cut where the column
  // says, integers and decimals read from text ("1.234,50" is refused; "1234.50"
  // and "1234,50" are read), dates from yyyymmdd, dd/mm/yyyy or yyyy-mm-dd.
  // An empty or absent value is NULL. Columns the gateway does not know are
  // ignored. nullopt, with the reason, when a value cannot be read.
  std::optional<QVariantMap> valores(const DataPacketRow &linha, QString *erro = nullptr) const;
  // The values as they were read, which find the row again (the key, and the
  // values an update is conditioned on): a text exactly as read, an empty
  // text staying one and nothing cut; the other types as valores() reads them.
  std::optional<QVariantMap> valoresLidos(const DataPacketRow &linha, QString *erro = nullptr) const;

  // The statements run on the connection's current transaction (the caller's
  // guard); a failure leaves it to the caller to roll back.
  GatewayResult insere(QSqlDatabase db, const QVariantMap &valores) const;
  // `original` holds the key (and, for ChaveEAlterados, the values read);
  // `novo` the values of the changed columns. Columns outside the gateway are
  // skipped; with nothing left to write nothing runs and the result is ok.
  GatewayResult altera(QSqlDatabase db, const QVariantMap &original, const QVariantMap &novo,
                       const QStringList &alteradas) const;
  GatewayResult apaga(QSqlDatabase db, const QVariantMap &original) const;

  // "EMPRESA 1, BALCO 111100": the key of a row, for messages.
  QString descreveChave(const DataPacketRow &linha) const;

private:
  std::optional<QVariantMap> converte(const DataPacketRow &linha, bool comoLido, QString *erro) const;
  QStringList escritas(const QStringList &alteradas) const;
  GatewayResult executa(QSqlDatabase db, const QString &sql, const QVariantList &valores) const;

  QString m_tabela;
  QList<GatewayColumn> m_colunas;
  Condicao m_condicao = Condicao::Chave;
  QString m_erro = QStringLiteral("tabela não descrita");
};

// The database's error as the user reads it: what happened, in Portuguese,
// followed by the database's own text.
QString mensagemDoBanco(const QSqlError &erro);
// The connection itself is gone (server down, attachment killed, network).
bool conexaoPerdida(const QSqlError &erro);

} // namespace tcerj
