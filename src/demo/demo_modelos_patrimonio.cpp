// Rows of the demo that the stock statement (model 21) shows its rules on.
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

void Gerador::modelosPatrimonio() {
  // A computer (a permanent-material product, account 331103) enters the
  // central store in March: the inventory (model 20) lists it, the
  // consumption figures of model 21 leave it to the patrimony tables.
  movest_({proximo(QStringLiteral("MOVEST")), kPrefeitura, QStringLiteral("000000001"), QStringLiteral("004.001.001"),
           dia(3, 16), QStringLiteral("E"), 2.0, 2 * 2350.00});
  // A good bought in March and revalued in the same month: its price counts
  // once in model 21's purchases.
  const int codigo = proximo(QStringLiteral("PT_CADPAT"));
  pat_({codigo, kPrefeitura, QStringLiteral("Mesa de reunião oval para 8 lugares"), QStringLiteral("331101"), 1,
        QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')), 1.0, nulo, 2, 1250.00, dia(3, 12), nulo});
  patMov_({proximo(QStringLiteral("PT_MOVBEM")), codigo, QStringLiteral("A"), dia(3, 12), 1250.00,
           QStringLiteral("331101"), 2, QStringLiteral("NF-004512"), QStringLiteral("Aquisição - NF")});
  patMov_({proximo(QStringLiteral("PT_MOVBEM")), codigo, QStringLiteral("R"), dia(3, 30), 150.00,
           QStringLiteral("331101"), 2, QStringLiteral("LAUDO-07/2010"), QStringLiteral("Reavaliação após montagem")});
}

} // namespace tcerj::demo::detalhe
