#pragma once
#include <QList>
#include <QString>

namespace tcerj {

// One field of a court record: its width and its value before the final fit.
struct Field {
  int largura;
  QString valor;
};

// The record as the court reads it: every field fitted to its width with
// FORMATA_TEXTO and the fields joined without separator. A carriage return
// or line feed left in a value becomes a space: a record is one line.
QString fitFields(const QList<Field> &campos);
// The sum of the widths: the record's length in characters.
int recordWidth(const QList<Field> &campos);

} // namespace tcerj
