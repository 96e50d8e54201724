// Revenue collected on an item the court does not accept as a posting item.
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// A revenue line of the municipality whose code was typed without points, on
// a grouping item of the court's table ("Outras Receitas Correntes"). Its
// forecast and its March collection are reported under one log kind and the
// same code, so the error log holds it once. Fixed amounts and no cash entry:
// the rest of the demo keeps its values.
void Gerador::receitaArrecadada() {
  const QString codigo = QStringLiteral("1900000000");
  recdis_({122, kPrefeitura, codigo, QStringLiteral("111901"), nulo, QStringLiteral("N"), QStringLiteral("N"), nulo,
           nulo, QStringLiteral("001"), 36000.0});
  const struct {
    QDate data;
    double valor;
  } receitas[] = {
      {dia(1, 18), 2950.00},
      {dia(2, 17), 3020.40},
      {dia(3, 16), 3105.75},
  };
  for (const auto &r : receitas)
    receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, 122, nulo, QStringLiteral("12345-6"), r.data, r.valor,
             QStringLiteral("Arrecadação %1").arg(codigo)});
}

} // namespace tcerj::demo::detalhe
