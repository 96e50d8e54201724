#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSqlQuery;

#include "data/data_packet.h"

namespace tcerj {

// A row condition of an in-memory table. Filters are built from these as
// data; the values are matched literally, never parsed, so whatever a user
// typed cannot change the shape of the condition.
class RowFilter {
public:
  enum class Operador {
    Igual,    // COL = 'v'
    ComecaCom, // COL = 'v*'           (prefix match)
    Contem,    // COL LIKE '%v%'       (substring match)
  };

  // An empty filter accepts every row.
  RowFilter() = default;

  static RowFilter igual(const QString &coluna, const QString &valor);
  static RowFilter comecaCom(const QString &coluna, const QString &prefixo);
  static RowFilter contem(const QString &coluna, const QString &trecho);
  // The substring condition on the column upper-cased (UPPER(COL) LIKE ...);
  // the value is compared as given.
  static RowFilter contemMaiusculo(const QString &coluna, const QString &trecho);

  RowFilter operator&&(const RowFilter &outro) const;
  RowFilter operator||(const RowFilter &outro) const;

  bool vazio() const { return !m_no; }
  bool aceita(const DataPacketRow &linha) const;
  // The condition in the filter notation of the client data set, for logs and
  // tests: CONTA = '1*' AND UPPER(DESCRICAO) LIKE '%CAIXA%'
  QString texto() const;

private:
  struct No;
  static RowFilter folha(const QString &coluna, Operador op, const QString &valor, bool maiusculo);
  static RowFilter junta(bool e, const RowFilter &a, const RowFilter &b);
  std::shared_ptr<const No> m_no;
};

// One column of a sort order.
struct SortKey {
  QString coluna;
  bool descendente = false;
  bool operator==(const SortKey &) const = default;
};

// A named index definition (the client data set's IndexDefs).
struct IndexDef {
  QString nome;
  QList<SortKey> colunas;
};

// What an edit did to a row since it was read (or last saved).
enum class RowState { Unchanged, Inserted, Changed, Deleted };

// One row waiting to be written: the values as read and as they are now. Ids
// stay with a row while the table lives; sorting and filtering do not change
// them.
struct PendingChange {
  int id = -1;
  RowState estado = RowState::Unchanged;
  DataPacketRow original; // as read (empty for an inserted row)
  DataPacketRow atual;    // as edited (empty for a deleted row)
  QStringList colunas;    // the columns whose value differs (all given ones for an insert)
};

// The in-memory table over an XML data packet: columns, rows, an optional sort
// order, an optional filter and a current row. Positions ("linha") count the
// rows shown, in the current order, from 0.
//
// Edits are recorded: a changed row keeps its values as read, a deleted row is
// kept aside until its deletion is saved, and each can be reverted. Loading
// starts a clean record; confirma() tells the table that a change reached the
// database.
class MemTable : public QObject {
  Q_OBJECT
public:
  explicit MemTable(QObject *parent = nullptr);

  // Replaces columns and rows with those of the file; on failure the table is
  // left closed and empty and `erro` says why.
  bool carrega(const QString &arquivo, QString *erro = nullptr);
  void carregaPacote(DataPacket pacote);
  // The rows of an executed query (read forward from where it stands), its
  // columns typed as a data packet names them: integers "i4", other numbers
  // "r8" (text with "."), dates "date" (yyyymmdd), timestamps "dateTime",
  // everything else "string". False, with the database's reason, on a failed
  // or unexecuted query; the table is then closed and empty.
  bool carregaConsulta(QSqlQuery &consulta, QString *erro = nullptr);
  // Defines the columns of a new, empty table (the program's own working
  // files). Names that the file format cannot carry are refused, with the
  // reason in `erro`, and the table is left as it was.
  bool defineCampos(const QList<DataPacketField> &campos, QString *erro = nullptr);
  // Writes columns and all rows (the filter does not apply) in stored order.
  bool grava(const QString &arquivo, QString *erro = nullptr) const;
  DataPacket pacote() const;
  void fecha(); // empties the table and marks it closed
  bool ativa() const { return m_ativa; }

  const QList<DataPacketField> &campos() const { return m_campos; }
  int indiceCampo(const QString &nome) const;

  // Sort order. A plain column list (IndexFieldNames) and a named index
  // (IndexName) exclude each other; setting one clears the other.
  void ordena(const QStringList &colunas); // ascending on each
  void ordena(const QList<SortKey> &chaves);
  QStringList colunasOrdem() const; // the plain column list; empty when none
  void limpaIndices();
  void adicionaIndice(const IndexDef &indice);
  const QList<IndexDef> &indices() const { return m_indices; }
  bool ativaIndice(const QString &nome); // false when no such definition
  QString indiceAtivo() const { return m_indiceAtivo; }
  const QList<SortKey> &ordem() const { return m_ordem; }

  void filtra(const RowFilter &filtro);
  void limpaFiltro() { filtra(RowFilter()); }
  const RowFilter &filtro() const { return m_filtro; }

  int quantidade() const { return m_visiveis.size(); } // rows shown
  const DataPacketRow &linha(int posicao) const;
  QString valor(int posicao, const QString &coluna) const;

  int atual() const { return m_atual; } // -1 when nothing is shown
  bool vaiPara(int posicao);
  void primeiro() { vaiPara(m_visiveis.isEmpty() ? -1 : 0); }
  const DataPacketRow &linhaAtual() const; // an empty row when there is none
  QString valorAtual(const QString &coluna) const;

  // Makes current the shown row whose sort columns equal `valores` (the
  // first values.size() columns of the order). False when there is none or
  // the table has no order.
  bool procuraChave(const QStringList &valores);
  bool procuraChave(const QString &valor) { return procuraChave(QStringList{valor}); }
  // The position that procuraChave would make current, without moving.
  int posicaoDaChave(const QStringList &valores) const;
  // Makes current the first shown row, in the current order, whose columns
  // equal the values exactly.
  bool localiza(const QStringList &colunas, const QStringList &valores);
  bool localiza(const QString &coluna, const QString &valor) {
    return localiza(QStringList{coluna}, QStringList{valor});
  }

  // Editing. A null value removes the column's value.
  void acrescenta(const DataPacketRow &linha); // becomes current
  void alteraAtual(const QString &coluna, const QString &valor);
  void alteraLinha(int posicao, const QString &coluna, const QString &valor);
  void apagaAtual();
  void apagaLinha(int posicao);

  // The record of edits.
  RowState estado(int posicao) const;
  int idDaLinha(int posicao) const;   // -1 when no row is shown there
  int posicaoDoId(int id) const;      // -1 when the row is not shown (filtered or deleted)
  bool celulaAlterada(int posicao, const QString &coluna) const;
  QString valorOriginal(int posicao, const QString &coluna) const;
  bool temPendentes() const;
  // Deletions first, then changed and inserted rows in stored order.
  QList<PendingChange> pendentes() const;
  bool reverte(int id);            // the row goes back to its values as read
  void reverteLinha(int posicao) { reverte(idDaLinha(posicao)); }
  void reverteTudo();
  void confirma(int id);           // the change reached the database

Q_SIGNALS:
  // Rows, order, filter or columns changed: whoever shows the table reads it again.
  void reiniciada();
  void linhaAlterada(int posicao);
  void atualAlterado(int posicao);
  // A value changed through alteraLinha/alteraAtual; `posicao` is where the row
  // stands after the change (-1 when it left the filter). Checks that follow a
  // column (a court code and its sequence) hang here.
  void campoAlterado(int posicao, const QString &coluna);

private:
  void reconstroi(bool manterAtual);
  bool menor(int a, int b) const;
  int compara(const DataPacketRow &a, const DataPacketRow &b, int nChaves) const;

  struct Controle {
    int id = -1;
    RowState estado = RowState::Unchanged;
    DataPacketRow original;
  };
  struct Apagada {
    int id = -1;
    DataPacketRow original;
  };
  void iniciaControle();
  int indiceDoId(int id) const;

  bool m_ativa = false;
  QList<DataPacketField> m_campos;
  QList<DataPacketRow> m_linhas;
  QList<Controle> m_controle; // parallel to m_linhas
  QList<Apagada> m_apagadas;
  int m_proximoId = 0;
  QList<SortKey> m_ordem;
  bool m_ordemSimples = false;
  QList<IndexDef> m_indices;
  QString m_indiceAtivo;
  RowFilter m_filtro;
  QList<int> m_visiveis; // indexes into m_linhas, in shown order
  int m_atual = -1;
};

// The click on a grid's column title: sorts the table by the column, and a
// second click on the same column reverses the order. The order is kept in
// two index definitions, "idx" + column + "Asc" and "idx" + column + "Dec".
// Afterwards the first row is current. Nothing happens for a null or closed
// table, or a column the table does not have.
void ORDENA_COLUNA(MemTable *tabela, const QString &coluna);

} // namespace tcerj
