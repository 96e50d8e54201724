#pragma once
#include <QColor>
#include <QHash>
#include <functional>

#include "data/mem_table_model.h"

namespace tcerj {

// The colours of one relationship grid. The windows differ: the funding-source
// and revenue windows keep a marked cell visible on the current row in a
// stronger red, the entity window lets the current row cover it, and the
// budget-line window has bands and a current row of its own.
struct CoresGrade {
  QColor faixaImpar = cores::kFaixaImpar; // 1st, 3rd, ... records
  QColor faixaPar = cores::kFaixaPar;
  QColor selecionada = cores::kSelecionada;
  QColor marcada = cores::kMarcada;
  // A marked cell of the current row; invalid: the current row covers the mark.
  QColor marcadaSelecionada;
};

inline const QColor kVermelhoSelecionada{0xFF, 0x00, 0x00};
inline const QColor kLaranjaSelecionada{0xFF, 0xB6, 0x6C};

// A grid model with the colours of CoresGrade, cells marked by the window
// (a court code missing or unknown), column titles that may be drawn bold and
// underlined, and columns shown through a format (amounts).
class ModeloRelacionamento : public MemTableModel {
  Q_OBJECT
public:
  ModeloRelacionamento(MemTable *tabela, QList<GridColumn> colunas, CoresGrade cores = {},
                       QObject *parent = nullptr);

  using Marcador = std::function<bool(const DataPacketRow &, const QString &campo)>;
  void setMarcador(Marcador m) { m_marcador = std::move(m); }
  void setTituloDestacado(const QString &campo) { m_destacado = campo; }
  using Formato = std::function<QString(const QString &)>;
  void setFormato(const QString &campo, Formato f) { m_formatos.insert(campo, std::move(f)); }

  bool marcada(int linha, const QString &campo) const;
  // Marks change with things outside the table (the court file read again).
  void redesenha();

  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
  CoresGrade m_cores;
  Marcador m_marcador;
  QString m_destacado;
  QHash<QString, Formato> m_formatos;
};

// "#,0.00;-#,0.00" in the program's locale: 1.234,56 and -1.234,56.
QString formataQuantia(const QString &valor);

} // namespace tcerj
