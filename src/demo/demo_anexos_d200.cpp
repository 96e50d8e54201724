// The rows the financial D200 annexes need beyond the execution's: a bank
// account without any movement (model 6 prints its four lists empty) and
// advances of the three entities in January and February, whose dates
// interleave (model 2 keeps each entity's advances in one group). They come
// last, so that the numbers of every earlier row stay as they were.
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

void Gerador::anexosD200() {
  descon_({QStringLiteral("89012-3"), kPrefeitura, QStringLiteral("033"), QStringLiteral("4321"),
           QStringLiteral("033-89012-3"), nulo, nulo, QStringLiteral("Conta Garantia"), dia(1, 2),
           QStringLiteral("CM"), QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("01"),
           QStringLiteral("001"), nulo, QStringLiteral("01"), nulo, 0.0, 0.0, 0.0, 0.0, 0.0, dia(1, 2, 2009)});

  struct Adiantamento {
    int codif;
    const char *nome;
    int ficha;
    QDate data;
    double valor;
    QVariant prestacao;
    const char *obs;
  };
  const Adiantamento adiantamentos[] = {
      {kFornecedoresAdiantamento[0], "Lindolfo Arantes Meireles", 4, dia(1, 15), 650.00, QVariant(dia(2, 12)),
       "Despesas miúdas da Secretaria de Governo."},
      {kFornecedoresAdiantamento[1], "Cristiane Moura Falcão", 32, dia(1, 20), 1200.00, QVariant(dia(2, 19)),
       "Despesas de pronto pagamento da Câmara."},
      {kFornecedoresAdiantamento[2], "Edgar Pacheco Lins", 42, dia(2, 5), 980.00, QVariant(), "Aguardando prestação de contas."},
  };
  for (const Adiantamento &a : adiantamentos) {
    desfor_({a.codif, QString::fromUtf8(a.nome), cpfFicticio(s_)});
    nomeFornecedor_[a.codif] = QString::fromUtf8(a.nome);
    NovoEmpenho e;
    e.ficha = a.ficha;
    e.codif = a.codif;
    e.datae = a.data;
    e.vadem = a.valor;
    e.tpem = QStringLiteral("AD");
    e.produ = QStringLiteral("Adiantamento para despesas de pronto pagamento.");
    const int pkemp = empenha(e);
    despesad_({pkemp, 1, QStringLiteral("A"), nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
               nulo, a.prestacao, QString::fromUtf8(a.obs)});
  }
}

} // namespace tcerj::demo::detalhe
