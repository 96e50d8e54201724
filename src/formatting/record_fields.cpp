#include "formatting/record_fields.h"

#include "formatting/field_rules.h"
#include "platform/cp1252.h"

namespace tcerj {

QString fitFields(const QList<Field> &campos) {
  QString registro;
  registro.reserve(recordWidth(campos));
  for (const Field &f : campos)
    registro += FORMATA_TEXTO(f.largura, f.valor);
  // LIMPA_TEXTO keeps line feeds and other control characters, and a field
  // without a rule keeps them all: a break inside a record would split it in
  // two lines for the court's reader, and a tab or a control byte is no text
  // the court takes. A space keeps the width and the words apart.
  return semControles(std::move(registro));
}

int recordWidth(const QList<Field> &campos) {
  int total = 0;
  for (const Field &f : campos)
    total += f.largura < 0 ? 0 : f.largura;
  return total;
}

} // namespace tcerj
