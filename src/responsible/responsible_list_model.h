#pragma once
#include <QColor>

#include "data/mem_table_model.h"

namespace tcerj {

// The register's list ("Visualizar"): EMPRESA, CODIGO, NOME, TIPO_RELAT and
// CARGO, in the register's own colours rather than the court tables' bands.
class ListaResponsaveisModel : public MemTableModel {
  Q_OBJECT
public:
  static inline const QColor kImpar{0xDA, 0xDA, 0xC5}; // odd records (1st, 3rd, ...)
  static inline const QColor kPar{0xF9, 0xF9, 0xF7};
  static inline const QColor kSelecionada{0xFF, 0xB6, 0x6C};

  explicit ListaResponsaveisModel(MemTable *lista, QObject *parent = nullptr);
  QVariant data(const QModelIndex &index, int role) const override;
};

} // namespace tcerj
