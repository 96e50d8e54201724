/*
 * Shows the register's list with five columns, and colours rows by position instead of with the
 * base model's bands.
 */
#include "responsible/responsible_list_model.h"

namespace tcerj {

ListaResponsaveisModel::ListaResponsaveisModel(MemTable *lista, QObject *parent)
    : MemTableModel(lista,
                    {{QStringLiteral("EMPRESA"), QStringLiteral("EMP."), Qt::AlignRight | Qt::AlignVCenter},
                     {QStringLiteral("CODIGO"), QStringLiteral("COD."), Qt::AlignRight | Qt::AlignVCenter},
                     {QStringLiteral("NOME"), QStringLiteral("NOME")},
                     {QStringLiteral("TIPO_RELAT"), QStringLiteral("TIPO RELAT.")},
                     {QStringLiteral("CARGO"), QStringLiteral("CARGO")}},
                    parent) {}

QVariant ListaResponsaveisModel::data(const QModelIndex &index, int role) const {
  // The current row of the MemTable gets the selection colour. Any other row alternates: row 0,
  // the first record, gets kImpar, and row 1 gets kPar. Text is always black.
  if (role == Qt::BackgroundRole && index.isValid() && tabela()) {
    if (index.row() == tabela()->atual())
      return kSelecionada;
    return index.row() % 2 == 0 ? kImpar : kPar;
  }
  if (role == Qt::ForegroundRole && index.isValid())
    return QColor(Qt::black);
  return MemTableModel::data(index, role);
}

} // namespace tcerj
