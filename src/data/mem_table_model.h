#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>

#include "data/mem_table.h"

namespace tcerj {

// The grid colours of every window.
namespace cores {
inline const QColor kFaixaImpar{0xEF, 0xEF, 0xE6}; // odd records (1st, 3rd, ...)
inline const QColor kFaixaPar{0xF7, 0xF7, 0xEF};
inline const QColor kSelecionada{0xF7, 0xDE, 0x9C};
inline const QColor kTitulo{0x00, 0x80, 0x80};      // heading rows of court tables
inline const QColor kTextoTitulo{Qt::white};
inline const QColor kMarcada{0xFF, 0x80, 0x80};     // a missing or absent court code
inline const QColor kTexto{Qt::black};
} // namespace cores

struct GridColumn {
  QString campo;
  QString titulo;
  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  bool editavel = false;
};

// A grid's model over the rows that a MemTable shows. The row colours come
// from here: the current row in the selection colour, heading rows (when the
// window says which) in the heading style, the others banded; a cell the
// window marks in the marked colour.
//
// Editing: the columns marked editavel take typed values into the table
// (MemTable::alteraLinha), which records them as pending. A changed cell is
// drawn in bold and its tooltip gives the value as read; PapelAlterada,
// PapelOriginal and PapelEstado give the same to code. Dates ("date" columns,
// yyyymmdd in the table) are shown and typed as dd/mm/yyyy.
class MemTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Papel {
    PapelAlterada = Qt::UserRole + 1, // bool: the cell differs from the value read
    PapelOriginal,                    // QString: the value read
    PapelEstado,                      // int: the row's RowState
  };

  MemTableModel(MemTable *tabela, QList<GridColumn> colunas, QObject *parent = nullptr);

  using Predicado = std::function<bool(const DataPacketRow &)>;
  using Marcador = std::function<bool(const DataPacketRow &, const QString &campo)>;
  void setLinhaTitulo(Predicado p) { m_titulo = std::move(p); }
  void setCelulaMarcada(Marcador m, QColor cor = cores::kMarcada) {
    m_marcada = std::move(m);
    m_corMarcada = cor;
  }

  MemTable *tabela() const { return m_tabela; }
  const QList<GridColumn> &colunas() const { return m_colunas; }
  QString campo(int coluna) const;
  // A date column: shown and edited as dd/MM/yyyy, kept as yyyyMMdd.
  bool ehData(const QString &campo) const;
  bool editavel() const; // any column takes edits

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
  void reinicia();
  void atualMudou(int posicao);
  void linhaMudou(int posicao);

  QPointer<MemTable> m_tabela;
  QList<GridColumn> m_colunas;
  Predicado m_titulo;
  Marcador m_marcada;
  QColor m_corMarcada = cores::kMarcada;
  int m_atual = -1;
};

} // namespace tcerj
