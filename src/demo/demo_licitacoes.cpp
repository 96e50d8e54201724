// Tenders, contracts, agreements and public works of the demo.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// ------------------------------------------------------------------ tenders, contracts, agreements, works

void Gerador::licitacoes() {
  // Each row holds a product code, its description, unit and account. The office, fuel and food
  // items use account 221103, while the computer and the chair use 331103 and 331101.
  const char *produtos[][4] = {
      {"001.001.001", "Papel A4 75 g/m² - resma com 500 folhas", "RES", "221103"},
      {"001.001.002", "Caneta esferográfica azul", "UN", "221103"},
      {"001.002.001", "Toner para impressora laser", "UN", "221103"},
      {"002.001.001", "Gasolina comum", "L", "221103"},
      {"002.001.002", "Óleo diesel S-500", "L", "221103"},
      {"003.001.001", "Arroz tipo 1 - pacote de 5 kg", "PCT", "221103"},
      {"003.001.002", "Feijão preto tipo 1 - pacote de 1 kg", "PCT", "221103"},
      {"004.001.001", "Microcomputador completo", "UN", "331103"},
      {"004.001.002", "Cadeira giratória com braços", "UN", "331101"},
  };
  // The description is passed twice. The second copy gets " - especificação conforme termo de
  // referência" appended. Codes, units and accounts are plain ASCII and read as Latin-1;
  // descriptions carry accents and are read as UTF-8.
  for (const auto &p : produtos)
    cadest_({QString::fromLatin1(p[0]), QString::fromUtf8(p[1]),
             QString::fromUtf8(p[1]) + QStringLiteral(" - especificação conforme termo de referência"),
             QString::fromLatin1(p[2]), QString::fromLatin1(p[3])});

  // Adjudication, homologation and publication are QVariant so a tender can carry nulo instead of
  // a date. Opening is a plain QDate because every tender has one. The value is the tender's
  // estimate.
  struct Licitacao { const char *numero, *modalidade, *criterio, *objeto; QDate abertura; QVariant adjudicacao, homologacao, publicacao; const char *veiculo; double valor; };
  // Every tender opens in January, February or March 2010. CO-001/2010 is adjudicated and
  // homologated only in April.
  const Licitacao lics[] = {
      {"PP-004/2010", "PP01", "Menor Preco Unitario",
       "Aquisição de material de expediente\r\npara as secretarias municipais.", dia(2, 10), dia(3, 8), dia(3, 10),
       dia(3, 2), "Diário Oficial do Município", 84500},
      // Homologated on the last day of the month.
      {"TP-002/2010", "TOM3", "Menor Preco Global", "Pavimentação da Rua Barão d'Itaperu e adjacências.", dia(2, 1),
       dia(3, 29), dia(3, 31), dia(1, 15), "Jornal O Fluminense", 1250000},
      // Homologated but never adjudicated.
      {"CC-005/2010", "CCO2", "Menor Preco Unitario", "Aquisição de gêneros alimentícios para a merenda escolar.",
       dia(2, 20), nulo, dia(3, 18), dia(3, 5), "Diário Oficial do Município", 120000},
      {"CO-001/2010", "CON4", "Tecnica e Preco", "Contratação de consultoria para o plano diretor.", dia(1, 10),
       dia(4, 5), dia(4, 9), dia(1, 12), "Diário Oficial do Estado", 300000},
      {"PE-003/2010", "PE01", "Menor Preco Global", "Aquisição de equipamentos de informática.", dia(3, 1),
       dia(3, 19), dia(3, 22), dia(3, 3), "Portal de Compras", 95000},
  };
  // The process number is built from the tender number without its first three characters. For
  // example, "PP-004/2010".mid(3) gives "004/2010", so the process is "PROC-004/2010". The notice
  // becomes "Aviso nº PP-004/2010". This relies on every number starting with two letters and a
  // dash.
  for (const Licitacao &l : lics)
    licitacao_({QString::fromLatin1(l.numero), QString::fromLatin1(l.modalidade), QString::fromLatin1(l.criterio),
                QString::fromUtf8(l.objeto), QStringLiteral("PROC-%1").arg(QString::fromLatin1(l.numero).mid(3)),
                l.abertura, l.adjudicacao, l.homologacao, l.publicacao,
                QStringLiteral("Aviso nº %1").arg(QString::fromLatin1(l.numero)), QString::fromUtf8(l.veiculo), l.valor});

  // Quotes: SUBEM 1 marks the item won; an empty price, an empty SUBEM and a
  // quote without budget line are among them.
  struct Cotacao { const char *numlic; int codif, item; const char *cadpro; QVariant ficha; double quant; QVariant preco, subem; };
  // The ficha column points at the budget lines built by orcamento(). For example, 2 is an expense
  // line of material, 13 and 12 are investment lines, and 8 is an education line. The winning
  // TP-002/2010 quote, 1180000.00, is the value later given to contract CT-016/2010 and work
  // 003/2010. Price and SUBEM are QVariant, so nulo (nothing typed) stays distinct from 0.0 and 0.
  const Cotacao cotacoes[] = {
      {"PP-004/2010", 1, 1, "001.001.001", 2, 12.5, 21.90, 1},
      {"PP-004/2010", 1, 2, "001.001.002", 2, 500, 0.85, 0},
      {"PP-004/2010", 5, 1, "001.001.001", 2, 12.5, 23.40, 0},
      {"PP-004/2010", 5, 2, "001.001.002", 2, 500, 0.79, 1},
      {"PP-004/2010", 7, 1, "001.001.001", 2, 12.5, nulo, nulo},
      {"PP-004/2010", 7, 3, "001.002.001", nulo, 40, 0.0, 2},
      {"TP-002/2010", 2, 1, "004.001.002", 13, 1, 1180000.00, 1},
      {"TP-002/2010", 8, 1, "004.001.002", 13, 1, 1245000.00, 2},
      {"CC-005/2010", 5, 1, "003.001.001", 8, 2000, 14.30, 1},
      {"CC-005/2010", 5, 2, "003.001.002", 8, 1500, 6.10, 1},
      {"PE-003/2010", 15, 1, "004.001.001", 12, 20, 2890.00, 1},
      {"PE-003/2010", 4, 1, "004.001.001", 12, 20, 3050.00, 0},
  };
  // Quotes are written in table order, after the tenders they refer to.
  for (const Cotacao &c : cotacoes)
    cadpro_({QString::fromLatin1(c.numlic), c.codif, c.item, QString::fromLatin1(c.cadpro), c.ficha, c.quant,
             c.preco, c.subem});

  // Participants of each tender with their status letter. Supplier 5 in PP-004/2010 carries a
  // lowercase "a", kept as stands.
  struct Participante { const char *numlic; int codif; const char *status; };
  // Every supplier listed here also quoted in the same tender above.
  const Participante participantes[] = {
      {"PP-004/2010", 1, "A"}, {"PP-004/2010", 5, "a"}, {"PP-004/2010", 7, "D"},
      {"TP-002/2010", 2, "A"}, {"TP-002/2010", 8, "D"},
      {"CC-005/2010", 5, "A"},
      {"PE-003/2010", 15, "A"}, {"PE-003/2010", 4, "D"},
  };
  // The supplier name is looked up in nomeFornecedor_ by code. The codes used here therefore have
  // to be present there when this runs.
  for (const Participante &p : participantes)
    prolic_({QString::fromLatin1(p.numlic), p.codif, nomeFornecedor_.value(p.codif), QString::fromLatin1(p.status)});
}

// Contracts, their amendments, agreements and agreement amendments, all of the prefeitura.
void Gerador::contratosEConvenios() {
  const int P = kPrefeitura;
  // An empty processo string means the contract came from no tender. The obra field ties a
  // contract to a work number built by obras().
  struct Contrato { const char *codigo; int codif; const char *processo, *objeto, *tipo; QDate assinatura, inicio, fim; double valor; QVariant obra; };
  // CT-016/2010 and CT-018/2010 both point at work 003/2010 and tender TP-002/2010. CT-044/2009
  // was signed in 2009 and runs to 31 May 2010.
  const Contrato contratos[] = {
      {"CT-015/2010", 1, "PP-004/2010", "Fornecimento de material de expediente.", "1", dia(3, 12), dia(3, 15),
       dia(12, 31), 84500, nulo},
      {"CT-016/2010", 2, "TP-002/2010", "Execução das obras de pavimentação da Rua Barão d'Itaperu.", "2", dia(3, 31),
       dia(3, 31), dia(12, 31), 1180000, QStringLiteral("003/2010")},
      // A contract without commitments, of a type the court table lacks.
      {"CT-017/2010", 6, "", "Locação de ônibus para o transporte escolar.", "5", dia(3, 1), dia(3, 1), dia(12, 20),
       96000, nulo},
      {"CT-018/2010", 8, "TP-002/2010", "Fornecimento de meio-fio e manilhas para a obra da Rua Barão d'Itaperu.",
       "8", dia(3, 20), dia(3, 22), dia(9, 30), 64000, QStringLiteral("003/2010")},
      {"CT-044/2009", 3, "PP-021/2009", "Fornecimento de combustível para a frota municipal.", "1", dia(6, 1, 2009),
       dia(6, 1, 2009), dia(5, 31), 240000, nulo},
  };
  // An empty processo string becomes nulo. The publication date is always the signature plus three
  // days, e.g. CT-016/2010 signed on 31 March is published on 3 April. Publication vehicle and
  // legal basis are the same for every contract.
  for (const Contrato &c : contratos)
    contratos_({QString::fromLatin1(c.codigo), P, c.codif, *c.processo ? QVariant(QString::fromLatin1(c.processo)) : nulo,
                QString::fromUtf8(c.objeto), QString::fromLatin1(c.tipo), c.assinatura, c.inicio, c.fim,
                QStringLiteral("Diário Oficial do Município"), c.assinatura.addDays(3), c.valor,
                QStringLiteral("Lei Federal nº 8.666/93"), c.obra});
  // Amendments of March: one without value nor end date, one with both.
  aditivoContrato_({QStringLiteral("CT-044/2009"), QStringLiteral("1º TERMO ADITIVO"),
                    QStringLiteral("Prorrogação do prazo de vigência\r\npor mais doze meses."), dia(3, 5), nulo, nulo});
  // The added 60000.0 is 25% of CT-044/2009's 240000 (240000 × 0.25), matching the amendment's
  // text.
  aditivoContrato_({QStringLiteral("CT-044/2009"), QStringLiteral("2º TERMO ADITIVO"),
                    QStringLiteral("Acréscimo de 25% do valor contratado (art. 65 da Lei 8.666/93)."), dia(3, 26),
                    dia(12, 31), 60000.0});

  struct Convenio { const char *convenio, *numero; int codif; const char *papel, *objeto; QDate data, vencimento; const char *lei; double valor; const char *vg, *vc, *fonte; };
  const Convenio convenios[] = {
      {"CV-003/2010", "700123/2009", 12, "CONVENENTE",
       "Construção da creche municipal do bairro Boa Esperança\r\ncom recursos do FNDE.", dia(3, 9), dia(12, 31, 2011),
       "Lei Municipal nº 1.301/2010", 1500000, "003", "001", "008"},
      {"CV-011/2009", "045/2009", 12, "CONCEDENTE", "Transporte escolar dos alunos da zona rural.", dia(8, 3, 2009),
       dia(7, 31), "Lei Municipal nº 1.250/2009", 300000, "003", "002", "009"},
  };
  // The third date passed is the agreement date plus five days, e.g. 9 March gives 14 March. Text
  // fields with accents go through fromUtf8; codes go through fromLatin1.
  for (const Convenio &c : convenios)
    convenio_({QString::fromLatin1(c.convenio), P, QString::fromLatin1(c.numero), c.codif, QString::fromLatin1(c.papel),
               QString::fromUtf8(c.objeto), c.data, c.vencimento, c.data.addDays(5), QString::fromUtf8(c.lei), c.valor,
               QString::fromLatin1(c.vg), QString::fromLatin1(c.vc), QString::fromLatin1(c.fonte)});
  // This amendment has neither a new end date nor a value. An explicit 0.0 is passed, unlike the
  // third amendment whose value is nulo.
  aditivoConvenio_({QStringLiteral("CV-011/2009"), QStringLiteral("1º TERMO"),
                    QStringLiteral("Prorrogação de prazo do convênio de transporte escolar."), dia(3, 18), nulo, 0.0});
  // Extends CV-011/2009 to 30 June 2011 and adds 45000.0.
  aditivoConvenio_({QStringLiteral("CV-011/2009"), QStringLiteral("2º TERMO"),
                    QStringLiteral("Suplementação de recursos para o 2º semestre."), dia(3, 30), dia(6, 30, 2011), 45000.0});
  // An amendment whose value was never typed: the court file gets zero and
  // the error log says which amendment to correct.
  aditivoConvenio_({QStringLiteral("CV-011/2009"), QStringLiteral("3º TERMO"),
                    QStringLiteral("Alteração do plano de trabalho."), dia(3, 31), nulo, nulo});
}

// Work 003/2010 carries the same value as contract CT-016/2010 and tender TP-002/2010's winning
// quote (1180000.0). It names that tender as its origin.
void Gerador::obras() {
  obra_({QStringLiteral("003/2010"), kPrefeitura, dia(3, 31),
         QStringLiteral("Pavimentação em paralelepípedos e drenagem\r\nda Rua Barão d'Itaperu."), 180, dia(3, 31), nulo,
         dia(4, 5), QStringLiteral("1 "), 1180000.0, QStringLiteral("TP-002/2010"),
         QStringLiteral("Via sem pavimento, com alagamentos frequentes."), QStringLiteral("S"),
         QStringLiteral("Rua Barão d'Itaperu, trecho entre os nºs 1 e 480"), QStringLiteral("28790000"),
         QStringLiteral("Centro"), QStringLiteral("15451"), QStringLiteral("26 - Pavimentação"), QStringLiteral("07"), 1250.5});
  // Work 004/2010 has no tender, no contract pointing at it and no justification (nulo). Its
  // contract date is 16 March.
  obra_({QStringLiteral("004/2010"), kPrefeitura, dia(3, 16), QStringLiteral("Reforma do telhado da Escola Municipal São José."),
         60, nulo, nulo, dia(3, 20), QStringLiteral("2"), 48000.0, nulo, nulo, QStringLiteral("N"),
         QStringLiteral("Estrada da Boa Esperança, km 3"), QStringLiteral("28790100"), QStringLiteral("Boa Esperança"),
         QStringLiteral("12361"), QStringLiteral("33 - Outros"), QStringLiteral("01"), 1.0});
  // Work 001/2010 starts in January and has neither a fiscal nor a measurement below.
  obra_({QStringLiteral("001/2010"), kPrefeitura, dia(1, 11), QStringLiteral("Construção de muro de arrimo."), 90,
         nulo, nulo, dia(1, 20), QStringLiteral("1"), 75000.0, nulo, nulo, QStringLiteral("N"), QStringLiteral("Morro do Cruzeiro"),
         QStringLiteral("28790200"), QStringLiteral("Cruzeiro"), QStringLiteral("15451"), QStringLiteral("27 - Contenção"),
         QStringLiteral("02"), 85.0});
  // Fiscals are keyed by work number. Each code used in the measurements below is registered here
  // for the same work.
  obraFiscal_({QStringLiteral("003/2010"), QStringLiteral("F001"), dia(4, 5), dia(10, 2)});
  // F003 has no end date, so it stays open.
  obraFiscal_({QStringLiteral("003/2010"), QStringLiteral("F003"), dia(4, 5), nulo});
  obraFiscal_({QStringLiteral("004/2010"), QStringLiteral("F002"), dia(3, 20), dia(5, 19)});
  // The first measurement of 003/2010 names F001 and F003, the two fiscals of that work, and is
  // worth 215000.0.
  obraMedicao_({QStringLiteral("003/2010"), QStringLiteral("1"), dia(4, 5), dia(5, 4), dia(5, 5), 215000.0,
                QStringLiteral("000154"), dia(5, 6), QStringLiteral("F001"), QStringLiteral("F003"),
                QStringLiteral("98765432100"), QStringLiteral("Eng. Paulo Roberto Falcão")});
  // The measurement of 004/2010 leaves the document, its date, the second fiscal and the
  // registration number as nulo. Only the engineer's name is filled.
  obraMedicao_({QStringLiteral("004/2010"), QStringLiteral("1"), dia(3, 20), dia(3, 31), dia(3, 31), 20000.0, nulo,
                nulo, QStringLiteral("F002"), nulo, nulo, QStringLiteral("Engª Cláudia Regina d'Oliveira")});
}

} // namespace tcerj::demo::detalhe
