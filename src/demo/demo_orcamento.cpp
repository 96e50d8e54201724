// Budget, budget changes and revenue of the demo.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// ------------------------------------------------------------------ budget

void Gerador::ficha(int numero, int empresa, const char *poder, const char *orgao, const char *codlo,
                    const char *funcao, const char *subfuncao, const char *programa, const char *projativ,
                    const char *catec, const char *fongrupo, const char *fonte, const char *vingrupo,
                    const char *vincodigo, double dotac, const QVariant &dtInserir, const QVariant &credito,
                    const QVariant &tipo, const char *extra, const QVariant &balco, const QVariant &rproc,
                    double dotacLoa) {
  // Turns a C string into a QVariant. A null pointer or an empty string gives nulo; anything else
  // gives a Latin-1 QString. This way an empty classification field is stored as null rather than
  // as "".
  auto t = [](const char *x) { return x && *x ? QVariant(QString::fromLatin1(x)) : nulo; };
  // The element code is the classification without dots, cut to eight characters. For example,
  // "3.1.90.11.00" gives "31901100", and "3.3.90.30.99" gives "33903099".
  const QString cat = QString::fromLatin1(catec);
  QString elemento = cat;
  elemento.remove(QLatin1Char('.'));
  desdis_({numero, empresa, t(poder), t(orgao), t(codlo), t(funcao), t(subfuncao), t(programa), t(projativ),
           t(projativ), cat, elemento.left(8), t(fongrupo), t(fonte), t(vingrupo), t(vincodigo), tipo, credito,
           balco, rproc, QString::fromLatin1(extra), dotac, dtInserir});
  // Lines of the budget law also stand in the initial budget.
  if (QString::fromLatin1(extra) == QStringLiteral("N") && credito.isNull() && dotac > 0)
    desorc_({numero, empresa, t(poder), t(orgao), t(codlo), t(funcao), t(subfuncao), t(programa), t(projativ),
             cat, t(fonte), dotacLoa >= 0 ? dotacLoa : dotac});
  // A summary of each line is kept in fichas_ under its number for later steps. Extra is true for
  // any value other than "N".
  Ficha f;
  f.ficha = numero;
  f.empresa = empresa;
  f.catec = cat;
  f.foncodigo = QString::fromLatin1(fonte);
  f.vingrupo = QString::fromLatin1(vingrupo);
  f.vincodigo = QString::fromLatin1(vincodigo);
  f.extra = QString::fromLatin1(extra) != QStringLiteral("N");
  fichas_.insert(numero, f);
}

// The prefeitura, the câmara and the health fund each get their own lines, numbered in separate
// ranges (1–23 and 90–92, 30–33, 40–45).
void Gerador::orcamento() {
  const int P = kPrefeitura, C = kCamara, F = kFundoSaude;
  // Prefeitura: the budget law, read by January's appropriations file.
  ficha(1, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.1.90.11.00", "01", "001", "001", "001", 850000);
  // A budget-law line with an insertion date of 4 January, still without a credit kind, so it
  // stands in the initial budget too.
  ficha(2, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.3.90.30.00", "01", "001", "001", "001", 60000,
        dia(1, 4));
  ficha(3, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.1.90.11.00", "01", "001", "001", "001", 2300000);
  ficha(4, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.39.00", "01", "001", "001", "001", 900000);
  ficha(5, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.14.00", "01", "001", "001", "001", 40000);
  ficha(6, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.33.00", "01", "001", "001", "001", 35000);
  ficha(7, P, "02", "03", "020301", "04", "123", "0002", "2003", "3.3.90.47.00", "01", "001", "001", "001", 120000);
  ficha(8, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.30.00", "03", "002", "001", "002", 700000);
  ficha(9, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.39.00", "03", "002", "001", "002", 500000);
  ficha(10, P, "02", "04", "020402", "12", "361", "0010", "2011", "3.1.90.11.00", "03", "004", "002", "001",
        4200000, nulo, nulo, QStringLiteral("FM"));
  ficha(11, P, "02", "04", "020402", "12", "361", "0010", "2011", "3.3.90.30.00", "03", "005", "002", "002",
        900000, nulo, nulo, QStringLiteral("FO"));
  ficha(12, P, "02", "04", "020401", "12", "365", "0011", "1001", "4.4.90.51.00", "02", "008", "003", "001", 1500000);
  // The initial budget of this program differs from its lines, so the
  // programs file carries it twice.
  ficha(13, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.51.00", "01", "010", "001", "004",
        3800000, nulo, nulo, nulo, "N", nulo, nulo, 3500000);
  ficha(14, P, "02", "06", "020601", "15", "451", "0030", "1002", "3.3.90.30.99", "01", "010", "001", "004", 60000);
  // An item the court's expense table does not know.
  ficha(15, P, "02", "03", "020301", "28", "846", "0090", "0001", "3.3.90.93.00", "01", "001", "001", "001", 15000);
  ficha(16, P, "02", "02", "020201", "08", "244", "0002", "2003", "3.3.50.43.00", "01", "001", "001", "001", 200000);
  ficha(17, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.1.90.13.00", "01", "001", "001", "001", 190000);
  ficha(18, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.33.00", "05", "009", "003", "002", 300000);
  // Credits opened during the year: a special credit and two extraordinary
  // ones of the same classification inserted in March (summed into one
  // appropriations line), and a supplementary one inserted in February.
  ficha(20, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.52.00", "01", "001", "001", "001", 0,
        dia(3, 15), QStringLiteral("ES"));
  ficha(21, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.36.00", "05", "009", "003", "002", 0,
        dia(3, 22), QStringLiteral("EX"));
  ficha(22, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.36.00", "05", "009", "003", "002", 0,
        dia(3, 22), QStringLiteral("EX"));
  ficha(23, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.1.90.13.00", "01", "001", "001", "001", 500,
        dia(2, 15), QStringLiteral("OR"));
  // Extra-budgetary lines: deposits withheld and the commitments carried over
  // from 2009, processed and not processed.
  ficha(90, P, "02", "03", "020301", "04", "123", "0002", "2003", "3.3.90.47.00", "01", "001", "001", "001", 0,
        nulo, nulo, nulo, "S", QStringLiteral("322101"));
  ficha(91, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.30.00", "01", "001", "001", "001", 0,
        nulo, nulo, nulo, "S", QStringLiteral("321101"), QStringLiteral("S"));
  ficha(92, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.51.00", "01", "010", "001", "004", 0,
        nulo, nulo, nulo, "S", QStringLiteral("321102"), QStringLiteral("N"));
  // Câmara.
  ficha(30, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.1.90.11.00", "01", "011", "001", "001", 1800000);
  ficha(31, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "01", "011", "001", "001", 120000);
  ficha(32, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.3.90.39.00", "01", "011", "001", "001", 400000);
  ficha(33, C, "01", "01", "010101", "01", "031", "0001", "2001", "4.4.90.52.00", "01", "011", "001", "001", 80000);
  // Fundo Municipal de Saúde; line 45 uses the source without a court code.
  ficha(40, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.1.90.11.00", "04", "003", "001", "003", 1600000);
  ficha(41, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.30.00", "04", "007", "004", "001", 450000);
  ficha(42, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.39.00", "04", "007", "004", "001", 800000);
  ficha(43, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.36.00", "04", "003", "001", "003", 90000);
  ficha(44, F, "02", "05", "020501", "10", "301", "0020", "2020", "4.4.90.52.00", "04", "007", "004", "001", 300000);
  ficha(45, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.39.00", "04", "099", "001", "003", 50000);

  fichasRotina_[P] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18};
  fichasRotina_[C] = {30, 31, 32, 33};
  fichasRotina_[F] = {40, 41, 42, 43, 44, 45};

  // Budget changes of March by decree 012/2010, one of each kind, and one of
  // February that March must not show.
  decreto_({QStringLiteral("012/2010"), P, QStringLiteral("1.234/2009"), dia(3, 10), dia(3, 11),
            QStringLiteral("Abre créditos adicionais ao orçamento de 2010\r\npara atender às despesas d'Educação e Obras.")});
  decreto_({QStringLiteral("013/2010"), P, QStringLiteral("1.234/2009"), dia(3, 25), dia(3, 26),
            QStringLiteral("Abre crédito especial para aquisição de equipamentos.")});
  decreto_({QStringLiteral("005/2010"), P, QStringLiteral("1.234/2009"), dia(2, 12), dia(2, 12),
            QStringLiteral("Suplementa obrigações patronais.")});
  // ie takes the values 1 to 5, each meaning the kind named in the comments of the rows below.
  struct Alteracao { int ficha; const char *decreto; int ie; QDate data; double valor; };
  // Decree 012/2010 sums to 360000 (50000 − 50000 + 80000 + 25000 + 40000 + 15000 + 200000). The
  // reinforcement and its annulment cancel each other.
  const Alteracao alteracoes[] = {
      {3, "012/2010", 1, dia(3, 10), 50000},    // reinforcement of a line with appropriation
      {4, "012/2010", 1, dia(3, 10), -50000},   // the annulment that pays for it
      {21, "012/2010", 2, dia(3, 10), 80000},   // excess revenue on a new line
      {8, "012/2010", 2, dia(3, 10), 25000},
      {9, "012/2010", 3, dia(3, 10), 40000},    // surplus
      {22, "012/2010", 3, dia(3, 10), 15000},
      {12, "012/2010", 4, dia(3, 10), 200000},  // credit operation
      {20, "013/2010", 4, dia(3, 25), 120000},
      {13, "013/2010", 5, dia(3, 25), 30000},   // reopened credit
      {23, "005/2010", 1, dia(2, 12), 500},
  };
  // Each alteration takes the next DESALD number from proximo, in table order, the February one
  // included.
  for (const Alteracao &a : alteracoes)
    desald_({proximo(QStringLiteral("DESALD")), a.ficha, QString::fromLatin1(a.decreto), a.ie, a.data, a.valor});
}

// ------------------------------------------------------------------ revenue

void Gerador::receitaOrcamentaria() {
  const int P = kPrefeitura, C = kCamara, F = kFundoSaude;
  const char *codigos[][2] = {
      {"1.1.1.2.00.00", "Impostos sobre o Patrimônio e a Renda"},
      {"1.1.1.2.02.00", "Imposto Predial e Territorial Urbano - IPTU"},
      {"1.1.1.2.04.31", "IRRF sobre Rendimentos do Trabalho"},
      {"1.1.1.2.08.00", "ITBI - Transmissão Inter Vivos"},
      {"1.1.1.3.05.00", "ISS - Imposto sobre Serviços"},
      {"1.1.2.1.25.00", "Taxa de Licença para Funcionamento"},
      {"1.1.2.2.01.00", "Taxa de Coleta de Lixo"},
      {"1.3.2.5.00.00", "Remuneração de Depósitos Bancários"},
      {"1.7.2.1.01.02", "Cota-Parte do FPM"},
      {"1.7.2.1.01.05", "Cota-Parte do ITR"},
      {"1.7.2.1.33.00", "SUS - Piso de Atenção Básica"},
      {"1.7.2.2.01.01", "Cota-Parte do ICMS"},
      {"1.7.2.2.01.02", "Cota-Parte do IPVA"},
      {"1.7.2.2.07.00", "Royalties do Petróleo - Estado"},
      {"1.7.2.4.01.00", "Transferências do FUNDEB"},
      {"1.9.1.1.00.00", "Multas e Juros de Mora dos Tributos"},
      {"2.4.2.1.00.00", "Convênio FNDE - Construção de Creche"},
      {"7.7.2.1.00.00", "Contribuição Patronal Intraorçamentária"},
      {"9.1.7.2.21.01", "(-) Dedução FUNDEB - FPM"},
      {"9.1.7.2.22.01", "(-) Dedução FUNDEB - ICMS"},
  };
  for (const auto &c : codigos)
    rectab_({QString::fromLatin1(c[0]), QString::fromUtf8(c[1])});

  // tce is the court's revenue code. An empty string means the line has no relation to the court
  // table.
  struct Linha { int ficha, empresa; const char *codre, *balco, *tce; double totor; const char *vg, *vc, *fonte; };
  const Linha linhas[] = {
      // A grouping code used as a revenue line: the court calls it invalid.
      {101, P, "1.1.1.2.00.00", "111101", "11120000", 1000, "001", "001", "001"},
      {102, P, "1.1.1.2.02.00", "111101", "11120200", 1850000, "001", "001", "001"},
      // A second line of IPTU with a negative forecast: the item sums to less.
      {103, P, "1.1.1.2.02.00", "111101", "11120200", -30000, "001", "001", "001"},
      {104, P, "1.1.1.2.04.31", "111101", "11120431", 420000, "001", "001", "001"},
      {105, P, "1.1.1.2.08.00", "111101", "11120800", 310000, "001", "001", "001"},
      {106, P, "1.1.1.3.05.00", "111101", "11130500", 2400000, "001", "001", "001"},
      // Related to a code the court's table does not have.
      {107, P, "1.1.2.1.25.00", "111102", "11212599", 95000, "001", "001", "001"},
      {108, P, "1.1.2.2.01.00", "111102", "11220100", 280000, "001", "001", "001"},
      {109, P, "1.3.2.5.00.00", "111201", "13250000", 150000, "001", "001", "001"},
      {110, P, "1.7.2.1.01.02", "111701", "17210102", 9800000, "001", "001", "001"},
      // ITR: forecast and its cancellation add up to nothing.
      {111, P, "1.7.2.1.01.05", "111701", "17210105", 25000, "001", "001", "001"},
      {112, P, "1.7.2.1.01.05", "111701", "17210105", -25000, "001", "001", "001"},
      {113, P, "1.7.2.2.01.01", "111702", "17220101", 6500000, "001", "001", "001"},
      {114, P, "1.7.2.2.01.02", "111702", "17220102", 900000, "001", "001", "001"},
      {115, P, "1.7.2.2.07.00", "111702", "17220700", 12000000, "001", "004", "010"},
      {116, P, "1.7.2.4.01.00", "111703", "17240100", 5200000, "002", "001", "004"},
      // Not related to the court's table at all.
      {117, P, "1.9.1.1.00.00", "111901", "", 60000, "001", "001", "001"},
      {118, P, "2.4.2.1.00.00", "112401", "24210000", 1500000, "003", "001", "008"},
      {119, P, "7.7.2.1.00.00", "111101", "77210000", 340000, "001", "001", "001"},
      {120, P, "9.1.7.2.21.01", "111701", "91722101", -1960000, "002", "001", "004"},
      {121, P, "9.1.7.2.22.01", "111702", "91722201", -1300000, "002", "001", "004"},
      {130, C, "1.3.2.5.00.00", "111201", "13250000", 12000, "001", "001", "011"},
      {140, F, "1.7.2.1.33.00", "111701", "17213300", 1800000, "004", "001", "007"},
      {141, F, "1.3.2.5.00.00", "111701", "13250000", 20000, "004", "001", "007"},
  };
  for (const Linha &l : linhas) {
    const QString tce = QString::fromLatin1(l.tce);
    recdis_({l.ficha, l.empresa, QString::fromLatin1(l.codre), QString::fromLatin1(l.balco),
             tce.isEmpty() ? nulo : QVariant(tce), tce.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"),
             QStringLiteral("N"), QString::fromLatin1(l.vg), QString::fromLatin1(l.vc),
             QString::fromLatin1(l.fonte), l.totor});
    // Only positive forecasts join fichasReceita_. This leaves out the cancellations 103 and 112
    // and the deductions 120 and 121.
    if (l.totor > 0)
      fichasReceita_ << l.ficha;
  }
  // Extra-budgetary revenue line of the deposits withheld.
  recdis_({190, P, QStringLiteral("5.0.1.1.00.00"), QStringLiteral("322101"), nulo, QStringLiteral("N"),
           QStringLiteral("S"), nulo, nulo, nulo, 0.0});

  // Forecast updates of March: an increase, a reduction and a null one.
  recalp_({proximo(QStringLiteral("RECALP")), 106, dia(3, 12), 150000.0});
  recalp_({proximo(QStringLiteral("RECALP")), 108, dia(3, 12), -10.0});
  recalp_({proximo(QStringLiteral("RECALP")), 109, dia(3, 30), 0.0});
  // A January update of the FPM line (110), so it falls before the month the comment above speaks
  // of.
  recalp_({proximo(QStringLiteral("RECALP")), 110, dia(1, 20), 80000.0});
}

} // namespace tcerj::demo::detalhe
