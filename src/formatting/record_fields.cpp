#include "formatting/record_fields.h"

#include "formatting/field_rules.h"

namespace tcerj {

QString fitFields(const QList<Field> &campos) {
  QString registro;
  registro.reserve(recordWidth(campos));
  for (const Field &f : campos)
    registro += FORMATA_TEXTO(f.largura, f.valor);
  // LIMPA_TEXTO keeps line feeds, and a field without a rule keeps both: a
  // break inside a record would split it in two lines for the court's
  // reader. A space keeps the width and the words apart.
  registro.replace(u'\r', u' ').replace(u'\n', u' ');
  return registro;
}

int recordWidth(const QList<Field> &campos) {
  int total = 0;
  for (const Field &f : campos)
    total += f.largura < 0 ? 0 : f.largura;
  return total;
}

} // namespace tcerj
