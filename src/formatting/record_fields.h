#pragma once
#include <QList>
#include <QString>

namespace tcerj {

// What a field of a court record holds, as its layout declares it: the rule
// its characters follow, which the check of a folder of court files tests.
enum class FieldKind : unsigned char {
  Text,            // free text (any printable character)
  Blank,           // spaces
  Number,          // digits right-aligned with spaces (FORMATA_NUMERO); blank when empty
  Amount,          // digits zero-filled, a leading minus when negative (FORMATA_VALOR)
  Date,            // ddmmyyyy, or blank for no date
  Competence,      // yyyymm of the record's own date
  Unit,            // the court unit code of the run
  ReferenceYear,   // the year of the reference period
  ReferencePeriod, // yyyymm of the reference period
  ExpenseItem,     // an item code of the court's expense table
  RevenueItem,     // an item code of the court's revenue table
  RevenueCode,     // an accounting revenue code whose court item must take a forecast (TIPO "1")
};

// One field of a court record: its width, its value before the final fit and
// what it holds.
struct Field {
  int largura;
  QString valor;
  FieldKind tipo = FieldKind::Text;
};

// The record as the court reads it: every field fitted to its width with
// FORMATA_TEXTO and the fields joined without separator. A carriage return
// or line feed left in a value becomes a space: a record is one line.
QString fitFields(const QList<Field> &campos);
// The sum of the widths: the record's length in characters.
int recordWidth(const QList<Field> &campos);

} // namespace tcerj
