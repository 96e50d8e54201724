#include "formatting/record_fields.h"

#include "formatting/field_rules.h"

namespace tcerj {

QString fitFields(const QList<Field> &campos) {
  QString registro;
  registro.reserve(recordWidth(campos));
  for (const Field &f : campos)
    registro += FORMATA_TEXTO(f.largura, f.valor);
  return registro;
}

int recordWidth(const QList<Field> &campos) {
  int total = 0;
  for (const Field &f : campos)
    total += f.largura < 0 ? 0 : f.largura;
  return total;
}

} // namespace tcerj
