// Patrimony and stock of the demo.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// ------------------------------------------------------------------ patrimony and stock

void Gerador::patrimonio() {
  // All random draws below go through the shared Sorteio s_.
  Sorteio &s = s_;
  patD_({1, QStringLiteral("Administração Direta")});
  patD_({2, QStringLiteral("Poder Legislativo")});
  patD_({3, QStringLiteral("Fundo Municipal de Saúde")});
  // destino points at one of the three patD_ codes. Sector codes are 1 to 5 in order, because
  // bem() finds a sector's entity as setores[setor - 1].
  struct Setor { int codigo; const char *nome; int empresa, destino; };
  const Setor setores[] = {
      {1, "Gabinete do Prefeito", kPrefeitura, 1},
      {2, "Secretaria de Administração", kPrefeitura, 1},
      {3, "Secretaria de Educação - Escola Municipal São José", kPrefeitura, 1},
      {4, "Plenário da Câmara", kCamara, 2},
      {5, "Unidade de Saúde da Família Centro", kFundoSaude, 3},
  };
  for (const Setor &st : setores)
    patS_({st.codigo, QString::fromUtf8(st.nome), st.empresa, st.destino});
  patTipo_({QStringLiteral("A"), QStringLiteral("Aquisição")});
  patTipo_({QStringLiteral("B"), QStringLiteral("Baixa")});
  patTipo_({QStringLiteral("R"), QStringLiteral("Reavaliação")});

  struct Bem { const char *descricao, *balco; int grupo; double valor; };
  const Bem bens[] = {
      {"Mesa de escritório em MDF 1,20 m", "331101", 1, 480.00},
      {"Cadeira giratória com braços", "331101", 1, 390.00},
      {"Armário d'aço com 2 portas", "331101", 1, 760.00},
      {"Microcomputador Core 2 Duo com monitor 17\"", "331103", 3, 2350.00},
      {"Impressora laser monocromática", "331103", 3, 890.00},
      {"Veículo utilitário 1.0 flex", "331102", 2, 32900.00},
      {"Ambulância tipo A - remoção", "331102", 2, 89500.00},
  };
  // The braced initializer is evaluated left to right, so the PT_MOVBEM counter used in the
  // document number is read after proximo has been called for this same row. A counter value of 12
  // gives "DOC-00012".
  auto movimento = [&](int bem, const char *tipo, QDate data, double valor, const QString &balco, int setor,
                       const QString &historico) {
    patMov_({proximo(QStringLiteral("PT_MOVBEM")), bem, QString::fromLatin1(tipo), data, valor, balco, setor,
             QStringLiteral("DOC-%1").arg(contadores_.value(QStringLiteral("PT_MOVBEM")), 5, 10, QLatin1Char('0')),
             historico});
  };
  // setor must be 1 to 5 to index setores. The plate is the code padded to six digits, e.g. 37
  // gives "000037". Only codes divisible by 5 get a conservation note. Each good gets an
  // acquisition movement; a write-off date adds a second movement with the value negated.
  auto bem = [&](const Bem &b, int setor, QDate aquisicao, const QVariant &baixa) {
    const int codigo = proximo(QStringLiteral("PT_CADPAT"));
    const int empresa = setores[setor - 1].empresa;
    pat_({codigo, empresa, QString::fromUtf8(b.descricao), QString::fromLatin1(b.balco), b.grupo,
          QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')), 1.0,
          codigo % 5 == 0 ? QVariant(QStringLiteral("Bem em bom estado de conservação.")) : nulo, setor, b.valor,
          aquisicao, baixa});
    movimento(codigo, "A", aquisicao, b.valor, QString::fromLatin1(b.balco), setor, QStringLiteral("Aquisição - NF"));
    if (!baixa.isNull())
      movimento(codigo, "B", baixa.toDate(), -b.valor, QString::fromLatin1(b.balco), setor,
                QStringLiteral("Baixa por inservibilidade\r\nconforme laudo da comissão."));
    return codigo;
  };
  // Goods of earlier years, of March 2010, and goods written off in March.
  for (int i = 0; i < 7; ++i)
    bem(bens[i], 1 + i % 5, QDate(2007 + i % 3, 1 + i, 10 + i), nulo);
  // Goods bought in March 2010 without a write-off.
  bem(bens[3], 3, dia(3, 8), nulo);
  bem(bens[1], 2, dia(3, 19), nulo);
  // Bought in 2008 and written off on 17 March, so the good has both an "A" and a "B" movement.
  bem(bens[4], 2, dia(6, 2, 2008), QVariant(dia(3, 17)));
  bem(bens[5], 1, dia(4, 15, 2007), QVariant(dia(3, 29)));
  // The returned code gets an extra "R" movement of 4500.00 on 31 March.
  const int reavaliado = bem(bens[6], 5, dia(9, 1, 2008), nulo);
  movimento(reavaliado, "R", dia(3, 31), 4500.00, QStringLiteral("331102"), 5, QStringLiteral("Reavaliação anual"));
  // The routine: goods bought over the years, some of them written off.
  const int quantos = 40 + 20 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const Bem &b = bens[s.entre(0, 6)];
    // The day is capped at 28 so the date is valid in any month.
    const QDate aquisicao(s.entre(2006, 2010), s.entre(1, 12), s.entre(1, 28));
    QVariant baixa;
    // A write-off is kept only when acquisition plus 30 to 900 days falls in kAno. Otherwise the
    // good stays without one.
    if (s.chance(10)) {
      const QDate d = aquisicao.addDays(s.entre(30, 900));
      if (d.year() == kAno)
        baixa = d;
    }
    // Acquisitions in December of kAno move one month back, e.g. 5 December becomes 5 November.
    bem(b, s.entre(1, 5), aquisicao.year() == kAno && aquisicao.month() == 12 ? aquisicao.addMonths(-1) : aquisicao, baixa);
  }
}

// Product 004.001.001 is left out of this list of stock products.
void Gerador::almoxarifado() {
  Sorteio &s = s_;
  grupo_({QStringLiteral("001"), QStringLiteral("Material de Expediente")});
  grupo_({QStringLiteral("002"), QStringLiteral("Combustíveis e Lubrificantes")});
  grupo_({QStringLiteral("003"), QStringLiteral("Gêneros Alimentícios")});
  grupo_({QStringLiteral("004"), QStringLiteral("Material Permanente")});
  subgrupo_({QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("Papelaria")});
  subgrupo_({QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("Suprimentos de Informática")});
  subgrupo_({QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("Combustíveis")});
  subgrupo_({QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("Merenda Escolar")});
  subgrupo_({QStringLiteral("004"), QStringLiteral("001"), QStringLiteral("Equipamentos e Mobiliário")});
  struct Destino { const char *cod; int empresa; const char *nome; };
  const Destino destinos[] = {
      {"000000001", kPrefeitura, "Almoxarifado Central"},
      {"000000002", kPrefeitura, "Escolas Municipais"},
      {"000000003", kCamara, "Câmara Municipal"},
      {"000000004", kFundoSaude, "Unidade de Saúde da Família"},
  };
  for (const Destino &d : destinos)
    destino_({QString::fromLatin1(d.cod), d.empresa, QString::fromUtf8(d.nome)});
  const QStringList produtos = {QStringLiteral("001.001.001"), QStringLiteral("001.001.002"), QStringLiteral("001.002.001"),
                                QStringLiteral("002.001.001"), QStringLiteral("002.001.002"), QStringLiteral("003.001.001"),
                                QStringLiteral("003.001.002")};
  // Each movement takes the next MOVEST number and the entity of its destination.
  auto movimento = [&](const Destino &d, const QString &produto, QDate data, const char *tipo, double quant, double valor) {
    movest_({proximo(QStringLiteral("MOVEST")), d.empresa, QString::fromLatin1(d.cod), produto, data,
             QString::fromLatin1(tipo), quant, valor});
  };
  // Stock brought from 2009 and the movement of March in every destination.
  for (const Destino &d : destinos)
    for (const QString &p : produtos) {
      // Each of the 4 destinations and 7 products gets three movements, 84 rows in all. That is
      // 200 + 50 − 80 = 170 units left, valued at 2500, 655 and 1008.
      movimento(d, p, dia(12, 15, 2009), "E", 200, 200 * 12.5);
      movimento(d, p, dia(3, 5), "E", 50, 50 * 13.1);
      movimento(d, p, dia(3, 20), "S", 80, 80 * 12.6);
    }
  // With escala_ at 1, this adds 500 random movements.
  const int quantos = 500 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const Destino &d = destinos[s.entre(0, 3)];
    const bool entrada = s.chance(45);
    const double quant = s.entre(1, 40);
    // The unit price lies between 12.00 and 14.00. For example, 10 units at 12 + 125/100 give 10 ×
    // 13.25 = 132.5.
    movimento(d, s.escolhe(produtos), s.diaDoMes(kAno, s.entre(1, 12)), entrada ? "E" : "S", quant,
              quant * (12 + s.entre(0, 200) / 100.0));
  }
}

} // namespace tcerj::demo::detalhe
