// Expense execution of the demo: the hand-made cases and the scaled routine.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// ------------------------------------------------------------------ expense execution

int Gerador::empenha(const NovoEmpenho &e) {
  // An unknown ficha yields a default-constructed Ficha, so the entity and category then come out
  // as their defaults.
  const Ficha f = fichas_.value(e.ficha);
  // PKEMP is the row key and NEMPG the number shown on the commitment. Each is drawn from its own
  // counter.
  const int pkemp = proximo(QStringLiteral("PKEMP"));
  const int nempg = proximo(QStringLiteral("NEMPG"));
  // These three maps let liquidaEPaga, the hand-made cases and reversal texts find the number,
  // ficha and supplier of a commitment from its key alone.
  nempg_[pkemp] = nempg;
  fichaDoEmpenho_[pkemp] = e.ficha;
  codifDoEmpenho_[pkemp] = e.codif;
  // An empty produ is written as null. A null proc defaults to the commitment number padded to
  // five digits, so commitment 42 gets "00042/2010". The ficha's link group and code are written
  // only when vinculoDaFicha is set and the ficha has them.
  despes_({pkemp, f.empresa, nempg, e.ficha, e.codif, f.catec, e.tpem, e.subem, e.datae, e.vadem, e.desco,
           e.produ.isEmpty() ? nulo : QVariant(e.produ), e.proc.isNull() ? QVariant(QStringLiteral("%1/2010").arg(nempg, 5, 10, QLatin1Char('0'))) : e.proc,
           e.numlic, e.contrato,
           e.vinculoDaFicha && !f.vingrupo.isEmpty() ? QVariant(f.vingrupo) : nulo,
           e.vinculoDaFicha && !f.vincodigo.isEmpty() ? QVariant(f.vincodigo) : nulo, e.dtliq, e.dtpag, e.pkempa});
  return pkemp;
}

void Gerador::liquidaEPaga(int pkemp, QDate dtliq, double valor, QDate dtpag, QStringList contas) {
  // The sub-commitment number comes from a counter keyed by the commitment, so each commitment
  // numbers its liquidations on its own.
  const int numsub = proximo(QStringLiteral("NUMSUB-%1").arg(pkemp));
  const bool pago = dtpag.isValid();
  // Only a paid liquidation gets a payment order, for example counter 7 gives "OP000007". An
  // unpaid one writes its DESSUB row with the three payment fields null and stops there.
  const QString ordem = pago ? QStringLiteral("OP%1").arg(proximo(QStringLiteral("ORDPG")), 6, 10, QLatin1Char('0')) : QString();
  dessub_({pkemp, numsub, dtliq, valor, pago ? QVariant(dtpag) : nulo, pago ? QVariant(valor) : nulo,
           pago ? QVariant(ordem) : nulo});
  if (!pago)
    return;
  const int ficha = fichaDoEmpenho_.value(pkemp);
  const int empresa = fichas_.value(ficha).empresa;
  // With no accounts given, the whole payment leaves from the ficha's own bank account.
  if (contas.isEmpty())
    contas << contaDaFicha(ficha);
  const QString nome = QStringLiteral("Pgto. Emp. %1 - %2").arg(nempg_.value(pkemp)).arg(nomeFornecedor_.value(codifDoEmpenho_.value(pkemp)));
  double resto = valor;
  for (int i = 0; i < contas.size(); ++i) {
    // Every part but the last is the value divided by the number of accounts and rounded to cents.
    // The last takes whatever remains. So 100.00 over three accounts gives 33.33, 33.33 and 33.34,
    // while 2000.00 over four gives 500.00 each.
    const double parte = i + 1 == contas.size() ? resto : std::round(valor / contas.size() * 100.0) / 100.0;
    resto -= parte;
    // Each part gets its own cheque number, 850000 plus the CHEQUE counter, and that number links
    // the allocation, the cheque row and the cash entry.
    const QString cheque = QStringLiteral("%1").arg(850000 + proximo(QStringLiteral("CHEQUE")));
    rateio_({proximo(QStringLiteral("RATEIO")), pkemp, nempg_.value(pkemp), numsub, ordem, contas.at(i), dtpag, parte});
    cheque_({proximo(QStringLiteral("CHEQORD")), ordem, contas.at(i), cheque, parte});
    // A negative part, as in a refund, is booked in the incoming column as its absolute value. A
    // positive part is booked as outgoing.
    lancaCaixa(empresa, contas.at(i), dtpag, cheque, nome, parte < 0 ? -parte : 0.0, parte > 0 ? parte : 0.0,
               conciliacaoDe(dtpag));
  }
}

void Gerador::execucaoDosCasos() {
  const QString longo = QStringLiteral(
      "Aquisição de material de expediente para o Gabinete do Prefeito, conforme Pregão Presencial nº 004/2010:\r\n"
      "papel A4 75 g/m², canetas esferográficas, grampeadores, pastas d'arquivo e demais itens da "
      "requisição nº 118/2010 da Secretaria de Administração, com entrega parcelada no exercício e garantia "
      "de substituição dos itens com defeito no prazo de 5 (cinco) dias úteis, observadas as especificações "
      "técnicas do termo de referência.");

  // Supplier, contract and tender as they should be; paid from four bank
  // accounts on one day, two liquidations on the same day.
  NovoEmpenho e1;
  // 8450.00 is committed but only 3500.00 is liquidated. The first liquidation is paid in four
  // parts of 500.00 on the 19th, and the second is paid on the 29th, which is the dtpag kept on
  // the commitment row.
  e1.ficha = 2; e1.codif = 1; e1.datae = dia(3, 15); e1.vadem = 8450.00; e1.produ = longo;
  e1.numlic = QStringLiteral("PP-004/2010"); e1.contrato = QStringLiteral("CT-015/2010");
  e1.dtliq = dia(3, 18); e1.dtpag = dia(3, 29);
  const int p1 = empenha(e1);
  liquidaEPaga(p1, dia(3, 18), 2000.00, dia(3, 19),
               {QStringLiteral("12345-6"), QStringLiteral("78901-2"), QStringLiteral("34567-8"), QStringLiteral("23456-7")});
  liquidaEPaga(p1, dia(3, 18), 1500.00, dia(3, 29));
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("000000123456"), QStringLiteral("A"), dia(3, 19), 2000.00});
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("12"), QStringLiteral("U"), dia(3, 29), 1500.00});
  // A third invoice carries an all-zero number and only 10.00.
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("000000000000"), QStringLiteral("A"), dia(3, 19), 10.00});
  // Its partial reversal, not liquidated.
  NovoEmpenho r1;
  // A negative value with pkempa pointing at p1 makes this row a reversal of p1. It has no dtliq
  // and gets no liquidation.
  r1.ficha = 2; r1.codif = 1; r1.datae = dia(3, 25); r1.vadem = -150.00; r1.pkempa = p1;
  r1.produ = QStringLiteral("Anulação parcial do empenho nº %1.").arg(nempg_.value(p1));
  empenha(r1);

  // A supplier whose CPF has wrong check digits, with an invoice of no value.
  NovoEmpenho e2;
  e2.ficha = 4; e2.codif = 7; e2.datae = dia(3, 10); e2.vadem = 3200.00; e2.tpem = QStringLiteral("GL");
  e2.subem = QStringLiteral("12"); e2.produ = QStringLiteral("Serviços de manutenção elétrica no prédio da Prefeitura.");
  e2.dtliq = dia(3, 12); e2.dtpag = dia(3, 16);
  const int p2 = empenha(e2);
  liquidaEPaga(p2, dia(3, 12), 3200.00, dia(3, 16));
  // The invoice value is written as null.
  nota_({proximo(QStringLiteral("NOTA")), p2, QStringLiteral("000000004321"), QStringLiteral("1"), dia(3, 16), nulo});

  // A contract the contracts register does not have.
  NovoEmpenho e3;
  // e3 and e4 are committed only, so they get no DESSUB, payment or cash rows.
  e3.ficha = 4; e3.codif = 3; e3.datae = dia(3, 4); e3.vadem = 5000.00; e3.contrato = QStringLiteral("CT-999/2009");
  e3.produ = QStringLiteral("Serviços de lavagem da frota oficial.");
  empenha(e3);

  // A tender the tenders register does not have.
  NovoEmpenho e4;
  e4.ficha = 8; e4.codif = 5; e4.datae = dia(3, 22); e4.vadem = 12000.00; e4.tpem = QStringLiteral("ES");
  e4.numlic = QStringLiteral("CC-077/2009"); e4.produ = QStringLiteral("Gêneros alimentícios para a merenda escolar.");
  empenha(e4);

  // Eleven zeros pass the document check; its reversal was liquidated.
  NovoEmpenho e5;
  e5.ficha = 9; e5.codif = 9; e5.datae = dia(3, 5); e5.vadem = 18000.00; e5.tpem = QStringLiteral("ES");
  e5.subem = QStringLiteral("3"); e5.produ = QStringLiteral("Transporte escolar dos alunos da rede municipal - março.");
  e5.dtliq = dia(3, 31); e5.dtpag = dia(3, 31);
  // Committed 18000.00, paid 16000.00, and the reversal of 2000.00 below carries a liquidation
  // date but gets no DESSUB row.
  const int p5 = empenha(e5);
  liquidaEPaga(p5, dia(3, 31), 16000.00, dia(3, 31));
  NovoEmpenho r5;
  r5.ficha = 9; r5.codif = 9; r5.datae = dia(3, 31); r5.vadem = -2000.00; r5.pkempa = p5; r5.dtliq = dia(3, 31);
  r5.tpem = QStringLiteral("ES"); r5.produ = QStringLiteral("Anulação do saldo não utilizado.");
  empenha(r5);

  // Payrolls: the supplier "payroll" has no document; the FUNDEB one is paid
  // by transfer (a payment order without cheque record).
  NovoEmpenho e6;
  e6.ficha = 3; e6.codif = 10; e6.datae = dia(3, 1); e6.vadem = 185000.00; e6.tpem = QStringLiteral("GL");
  e6.produ = QStringLiteral("Folha de pagamento dos servidores da Administração - março/2010.");
  e6.dtliq = dia(3, 30); e6.dtpag = dia(3, 31);
  const int p6 = empenha(e6);
  liquidaEPaga(p6, dia(3, 30), 185000.00, dia(3, 31));
  // The copy keeps e6's supplier, type and dates and changes only the ficha, value and text.
  NovoEmpenho e6b = e6;
  e6b.ficha = 10; e6b.vadem = 350000.00;
  e6b.produ = QStringLiteral("Folha do magistério (FUNDEB 60%) - março/2010.");
  const int p6b = empenha(e6b);
  // The liquidation row is written directly with a transfer order and no call to liquidaEPaga, so
  // no allocation or cheque rows exist. The cash entry has a null cheque and is reconciled on the
  // payment day.
  dessub_({p6b, proximo(QStringLiteral("NUMSUB-%1").arg(p6b)), dia(3, 30), 350000.00, dia(3, 31), 350000.00,
           QStringLiteral("OP-TED-0310")});
  lancaCaixa(kPrefeitura, QStringLiteral("23456-7"), dia(3, 31), nulo, QStringLiteral("TED - folha do magistério"), 0.0,
             350000.00, QVariant(dia(3, 31)));
  NovoEmpenho e6c = e6;
  // This copy keeps e6's commitment dates, while its own liquidation is on the 20th and payment on
  // the 24th.
  e6c.ficha = 11; e6c.vadem = 42000.00; e6c.codif = 5; e6c.tpem = QStringLiteral("OR");
  e6c.produ = QStringLiteral("Material de consumo para as escolas (FUNDEB 40%).");
  const int p6c = empenha(e6c);
  liquidaEPaga(p6c, dia(3, 20), 42000.00, dia(3, 24));
  // Retentions of March: ISS on the first payment of e1, IRRF (budget
  // revenue) and INSS (no bank account) on the payroll.
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, nulo, p1, QStringLiteral("12345-6"), dia(3, 19), 52.50,
           QStringLiteral("ISS retido")});
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, 104, p6, QStringLiteral("12345-6"), dia(3, 31), 9250.00,
           QStringLiteral("IRRF retido na folha")});
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, nulo, p6, nulo, dia(3, 31), 20350.00,
           QStringLiteral("INSS retido na folha")});

  // Advances: one in March still to be accounted for, one of February
  // accounted for in March.
  NovoEmpenho e7;
  e7.ficha = 4; e7.codif = 13; e7.datae = dia(3, 3); e7.vadem = 1500.00; e7.tpem = QStringLiteral("AD");
  e7.produ = QStringLiteral("Adiantamento para despesas miúdas de pronto pagamento.");
  const int p7 = empenha(e7);
  liquidaEPaga(p7, dia(3, 3), 1500.00, dia(3, 4));
  // An advance row of kind "A" with every detail and both accounting fields null stands for an
  // advance not yet accounted for.
  despesad_({p7, 1, QStringLiteral("A"), nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
             nulo, nulo});
  NovoEmpenho e7b = e7;
  // The February copy keeps the ficha and type AD. Its row below fills the last two fields with an
  // accounting date in March and its remark.
  e7b.datae = dia(2, 8); e7b.vadem = 800.00; e7b.codif = 4;
  const int p7b = empenha(e7b);
  liquidaEPaga(p7b, dia(2, 8), 800.00, dia(2, 9));
  despesad_({p7b, 1, QStringLiteral("A"), nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
             dia(3, 25), QStringLiteral("Prestação de contas aprovada pelo controle interno.")});

  // Travel tickets, bought in March and paid.
  NovoEmpenho e8;
  e8.ficha = 6; e8.codif = 6; e8.datae = dia(3, 8); e8.vadem = 980.00; e8.tpem = QStringLiteral("GL");
  e8.subem = QStringLiteral("12"); e8.produ = QStringLiteral("Passagens rodoviárias para servidores em serviço.");
  const int p8 = empenha(e8);
  liquidaEPaga(p8, dia(3, 11), 980.00, dia(3, 12));
  const QString motivo = QStringLiteral(
      "Participação no curso \"Contabilidade Aplicada ao Setor Público\" promovido pelo TCE-RJ,\r\n"
      "com apresentação de certificado à Secretaria d'Administração; deslocamento de ida e volta no mesmo dia, "
      "em veículo de transporte coletivo intermunicipal, conforme autorização do Prefeito Municipal publicada "
      "no órgão oficial.");
  // The two tickets, 245.00 and 735.00, add up to the 980.00 committed and paid. The second has no
  // return date or time.
  despesad_({p8, 1, QStringLiteral("V"), QStringLiteral("BP-0045871"), QStringLiteral("98.765.432/0001-10"),
             nomeFornecedor_.value(6), dia(3, 9), motivo, QStringLiteral("Rio de Janeiro - RJ"), dia(3, 10),
             QStringLiteral("07:30:00"), dia(3, 10), QStringLiteral("19:45:00"), QStringLiteral("10.311-0"),
             QStringLiteral("Rosângela Pires de Araújo"), 245.00, nulo, nulo});
  despesad_({p8, 2, QStringLiteral("V"), QStringLiteral("BP-0045872"), QStringLiteral("98.765.432/0001-10"),
             nomeFornecedor_.value(6), dia(3, 11), QStringLiteral("Entrega de documentos na Secretaria de Estado de Fazenda."),
             QStringLiteral("Niterói - RJ"), dia(3, 12), QStringLiteral("08:00"), nulo, nulo, QStringLiteral("10.502-3"),
             QStringLiteral("Sebastião Lírio dos Anjos"), 735.00, nulo, nulo});

  // Daily allowances accounted for in March (and registered against the
  // liquidation, for installations that require it).
  NovoEmpenho e9;
  e9.ficha = 5; e9.codif = 13; e9.datae = dia(3, 2); e9.vadem = 840.00; e9.tpem = QStringLiteral("ES");
  e9.subem = QStringLiteral("3"); e9.produ = QStringLiteral("Diárias para viagem a serviço.");
  const int p9 = empenha(e9);
  liquidaEPaga(p9, dia(3, 3), 840.00, dia(3, 4));
  // The allowance row of kind "D" is accounted for on 3/26. The DIARIA row repeats the same
  // traveller, reason and 3/10–3/12 period against liquidation 1.
  despesad_({p9, 1, QStringLiteral("D"), nulo, nulo, nulo, nulo, motivo, QStringLiteral("Rio de Janeiro - RJ"),
             dia(3, 10), nulo, dia(3, 12), nulo, QStringLiteral("10.600-1"), QStringLiteral("Maria Aparecida d'Assunção"),
             nulo, dia(3, 26), nulo});
  diaria_({p9, 1, QStringLiteral("10.600-1"), QStringLiteral("Maria Aparecida d'Assunção"), motivo, dia(3, 10), dia(3, 12)});

  // A refund commitment of negative value, type "DA", with its refund.
  NovoEmpenho e10;
  e10.ficha = 7; e10.codif = 11; e10.datae = dia(3, 17); e10.vadem = -420.00; e10.tpem = QStringLiteral("DA");
  e10.produ = QStringLiteral("Devolução de contribuição previdenciária recolhida a maior.");
  const int p10 = empenha(e10);
  // The negative liquidation splits into one part of -420.00, which liquidaEPaga books as 420.00
  // incoming to the cash book.
  liquidaEPaga(p10, dia(3, 17), -420.00, dia(3, 17));

  // Works, agreements and the contract with amendments.
  NovoEmpenho e12;
  e12.ficha = 13; e12.codif = 2; e12.datae = dia(3, 31); e12.vadem = 1180000.00; e12.tpem = QStringLiteral("GL");
  e12.contrato = QStringLiteral("CT-016/2010"); e12.numlic = QStringLiteral("TP-002/2010");
  e12.produ = QStringLiteral("Pavimentação da Rua Barão d'Itaperu (contrato CT-016/2010).");
  // Committed only, with no liquidation.
  empenha(e12);
  for (const QDate d : {dia(3, 20), dia(3, 24)}) {
    NovoEmpenho e13;
    e13.ficha = 12; e13.codif = 2; e13.datae = d; e13.vadem = 75000.00; e13.tpem = QStringLiteral("OR");
    e13.produ = QStringLiteral("Construção da creche - convênio FNDE 700123/2009.");
    const int p = empenha(e13);
    // Each is liquidated two days and paid four days after the commitment, all from account
    // 45678-9. 3/20 gives 3/22 and 3/24, and 3/24 gives 3/26 and 3/28.
    liquidaEPaga(p, d.addDays(2), 75000.00, d.addDays(4), {QStringLiteral("45678-9")});
  }
  NovoEmpenho e13b;
  e13b.ficha = 18; e13b.codif = 9; e13b.datae = dia(2, 10); e13b.vadem = 24000.00; e13b.tpem = QStringLiteral("ES");
  e13b.produ = QStringLiteral("Transporte escolar - convênio SEEDUC 045/2009.");
  const int p13b = empenha(e13b);
  // A February commitment of 24000.00, half of it liquidated and paid in March.
  liquidaEPaga(p13b, dia(3, 1), 12000.00, dia(3, 3));
  NovoEmpenho e14;
  e14.ficha = 14; e14.codif = 3; e14.datae = dia(1, 5); e14.vadem = 60000.00; e14.tpem = QStringLiteral("GL");
  e14.contrato = QStringLiteral("CT-044/2009"); e14.produ = QStringLiteral("Combustível para a frota - exercício 2010.");
  const int p14 = empenha(e14);
  // Three monthly liquidations of 4800.00 on the 25th, paid on the 27th, leave 45600.00 of the
  // 60000.00 unliquidated.
  for (int mes = 1; mes <= 3; ++mes)
    liquidaEPaga(p14, dia(mes, 25), 4800.00, dia(mes, 27));

  // Commitments carried over from 2009: processed (paid and cancelled in
  // March) and not processed.
  NovoEmpenho e15;
  // The 2009 date and the explicit proc keep this commitment apart from the 2010 numbering of the
  // default proc.
  e15.ficha = 91; e15.codif = 1; e15.datae = dia(11, 20, 2009); e15.vadem = 7000.00;
  e15.produ = QStringLiteral("Material de expediente - restos a pagar processados de 2009.");
  e15.proc = QStringLiteral("03311/2009");
  const int p15 = empenha(e15);
  // Two liquidations of 2009 written unpaid, 3000.00 and 3500.00.
  dessub_({p15, proximo(QStringLiteral("NUMSUB-%1").arg(p15)), dia(12, 10, 2009), 3000.00, nulo, nulo, nulo});
  dessub_({p15, proximo(QStringLiteral("NUMSUB-%1").arg(p15)), dia(12, 10, 2009), 3500.00, nulo, nulo, nulo});
  // Paid in March 2010 (the liquidation of 2009 shows up as a new sub-commitment).
  liquidaEPaga(p15, dia(12, 10, 2009), 3000.00, dia(3, 9));
  NovoEmpenho c15;
  c15.ficha = 91; c15.codif = 1; c15.datae = dia(3, 15); c15.vadem = -150.00; c15.pkempa = p15;
  c15.produ = QStringLiteral("Cancelamento de restos a pagar processados.");
  empenha(c15);
  NovoEmpenho e16;
  e16.ficha = 92; e16.codif = 2; e16.datae = dia(12, 15, 2009); e16.vadem = 90000.00;
  e16.produ = QStringLiteral("Drenagem pluvial - restos a pagar não processados de 2009.");
  e16.proc = QStringLiteral("03502/2009");
  const int p16 = empenha(e16);
  // Only 80.00 of the 90000.00 is liquidated and paid before the partial cancellation of 5000.00.
  liquidaEPaga(p16, dia(3, 20), 80.00, dia(3, 23));
  NovoEmpenho c16;
  c16.ficha = 92; c16.codif = 2; c16.datae = dia(3, 30); c16.vadem = -5000.00; c16.pkempa = p16;
  c16.produ = QStringLiteral("Cancelamento parcial de restos a pagar não processados.");
  empenha(c16);

  // The Câmara and the health fund in March (the fund also spends from the
  // source that has no court code).
  NovoEmpenho e17;
  // These commitments leave the entity unset. empenha takes it from the ficha, so fichas 30 and 31
  // fall to one entity and 40, 41 and 45 to another, according to fichas_.
  e17.ficha = 31; e17.codif = 1; e17.datae = dia(3, 11); e17.vadem = 2300.00;
  e17.produ = QStringLiteral("Material de expediente para a Câmara.");
  const int p17 = empenha(e17);
  liquidaEPaga(p17, dia(3, 12), 2300.00, dia(3, 15));
  NovoEmpenho e18;
  e18.ficha = 41; e18.codif = 14; e18.datae = dia(3, 9); e18.vadem = 15000.00;
  e18.produ = QStringLiteral("Exames laboratoriais para a atenção básica.");
  const int p18 = empenha(e18);
  liquidaEPaga(p18, dia(3, 20), 15000.00, dia(3, 26));
  NovoEmpenho e19;
  e19.ficha = 45; e19.codif = 7; e19.datae = dia(3, 12); e19.vadem = 900.00;
  e19.produ = QStringLiteral("Serviços gráficos - campanha de vacinação.");
  const int p19 = empenha(e19);
  liquidaEPaga(p19, dia(3, 15), 900.00, dia(3, 18));
  NovoEmpenho e20;
  e20.ficha = 40; e20.codif = 10; e20.datae = dia(3, 1); e20.vadem = 98000.00; e20.tpem = QStringLiteral("GL");
  e20.produ = QStringLiteral("Folha de pagamento do Fundo Municipal de Saúde - março/2010.");
  const int p20 = empenha(e20);
  liquidaEPaga(p20, dia(3, 30), 98000.00, dia(3, 31));
  NovoEmpenho e21;
  e21.ficha = 30; e21.codif = 10; e21.datae = dia(3, 1); e21.vadem = 120000.00; e21.tpem = QStringLiteral("GL");
  e21.produ = QStringLiteral("Folha de pagamento da Câmara - março/2010.");
  const int p21 = empenha(e21);
  liquidaEPaga(p21, dia(3, 30), 120000.00, dia(3, 31));
}

// ------------------------------------------------------------------ routine movement (scaled)

void Gerador::execucaoRotineira() {
  Sorteio &s = s_;
  const QStringList objetos = {
      QStringLiteral("Aquisição de material de limpeza"), QStringLiteral("Serviços de manutenção predial"),
      QStringLiteral("Fornecimento de combustível"), QStringLiteral("Serviços de publicação oficial"),
      QStringLiteral("Aquisição de gêneros alimentícios"), QStringLiteral("Locação de veículos"),
      QStringLiteral("Serviços de telefonia e internet"), QStringLiteral("Aquisição de medicamentos"),
      QStringLiteral("Consultoria contábil"), QStringLiteral("Manutenção de equipamentos de informática")};
  const QStringList tipos = {QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("OR"),
                             QStringLiteral("GL"), QStringLiteral("ES")};
  // The routine volume is 1000 commitments per scale step.
  const int quantos = 1000 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const int sorteio = s.entre(1, 100);
    // A draw of 1 to 70 goes to the Prefeitura, 71 to 80 to the Câmara and 81 to 100 to the health
    // fund.
    const int empresa = sorteio <= 70 ? kPrefeitura : sorteio <= 80 ? kCamara : kFundoSaude;
    NovoEmpenho e;
    // The ficha comes from the chosen entity's own routine list, so the commitment's entity
    // matches the draw.
    e.ficha = s.escolhe(fichasRotina_.value(empresa));
    e.codif = s.escolhe(fornecedoresRotina_);
    e.datae = s.diaDoMes(kAno, s.entre(1, 12));
    e.vadem = s.valor(150, 25000);
    // OR appears four times in six, so it is drawn twice as often as GL and ES together. Only the
    // other types get a sub-type.
    e.tpem = s.escolhe(tipos);
    if (e.tpem != QStringLiteral("OR"))
      e.subem = QString::number(s.entre(1, 12));
    e.produ = s.escolhe(objetos) + QStringLiteral(" - requisição nº %1/2010.").arg(s.entre(1, 999));
    // Liquidations follow the commitment; most are paid within ten days.
    struct Parcela { QDate liq, pag; double valor; };
    QList<Parcela> parcelas;
    const int n = s.entre(2, 5);
    QDate d = e.datae;
    double restante = e.vadem;
    // Each parcel's liquidation date moves 0 to 20 days on from the previous one. Crossing into
    // the next year stops the loop, and the remainder that the last parcel would have taken is
    // then never liquidated.
    for (int k = 0; k < n && d.year() == kAno; ++k) {
      d = d.addDays(s.entre(0, 20));
      if (d.year() != kAno)
        break;
      // Parcels are the value over n rounded to cents, with the last taking the remainder. 1000.00
      // over three parcels gives 333.33, 333.33 and 333.34.
      const double valor = k + 1 == n ? restante : std::round(e.vadem / n * 100.0) / 100.0;
      restante -= valor;
      QDate pag = d.addDays(s.entre(0, 10));
      // A payment is dropped when it would fall in the next year or when chance(87) does not hold.
      // The liquidation then stays unpaid.
      if (pag.year() != kAno || !s.chance(87))
        pag = QDate();
      parcelas.append({d, pag, valor});
    }
    if (!parcelas.isEmpty()) {
      // The commitment row keeps the last liquidation date and the payment date of the last paid
      // parcel.
      e.dtliq = parcelas.last().liq;
      for (const Parcela &p : parcelas)
        if (p.pag.isValid())
          e.dtpag = p.pag;
    }
    const int pkemp = empenha(e);
    // At most one invoice per commitment, on its first paid parcel, and only when this draw holds.
    // Its number is padded to twelve digits, so 4711 becomes "000000004711".
    bool primeiraNota = s.chance(45);
    for (const Parcela &p : parcelas) {
      liquidaEPaga(pkemp, p.liq, p.valor, p.pag);
      if (primeiraNota && p.pag.isValid()) {
        nota_({proximo(QStringLiteral("NOTA")), pkemp,
               QStringLiteral("%1").arg(s.entre(1, 999999), 12, 10, QLatin1Char('0')), QStringLiteral("1"), p.pag, p.valor});
        primeiraNota = false;
      }
    }
    // A few commitments lose part of their value.
    if (s.chance(3)) {
      // The reversal copies ficha, supplier, type and sub-type and takes off 10% rounded to cents,
      // so 1234.56 gives -123.46. Clearing both dates keeps it unliquidated.
      NovoEmpenho r = e;
      r.vadem = -std::round(e.vadem * 0.1 * 100.0) / 100.0;
      r.datae = e.datae.addDays(s.entre(1, 30));
      // A reversal date that would cross into the next year is pinned to December 31.
      if (r.datae.year() != kAno)
        r.datae = dia(12, 31);
      r.pkempa = pkemp;
      r.dtliq = nulo;
      r.dtpag = nulo;
      r.produ = QStringLiteral("Anulação parcial do empenho nº %1.").arg(nempg_.value(pkemp));
      empenha(r);
    }
  }
}

void Gerador::arrecadacao() {
  Sorteio &s = s_;
  // The Câmara and the health fund each collect into one account of their own. Prefeitura fichas
  // 116, 120, 121, 115 and 118 go to dedicated accounts, and every other Prefeitura ficha goes to
  // 12345-6.
  auto contaDaReceita = [](int ficha, int empresa) {
    if (empresa == kCamara)
      return QStringLiteral("56789-0");
    if (empresa == kFundoSaude)
      return QStringLiteral("67890-1");
    if (ficha == 116 || ficha == 120 || ficha == 121)
      return QStringLiteral("23456-7");
    if (ficha == 115)
      return QStringLiteral("34567-8");
    if (ficha == 118)
      return QStringLiteral("45678-9");
    return QStringLiteral("12345-6");
  };
  QSqlQuery linhas(c_.db());
  linhas.setForwardOnly(true);
  // Only budget lines that are not extra and have a nonzero forecast are read, in ficha order.
  if (!linhas.exec(QStringLiteral("SELECT FICHA, EMPRESA, TOTOR, CODRE FROM RECDIS WHERE EXTRA = 'N' AND TOTOR <> 0 ORDER BY FICHA")))
    throw Falha(linhas.lastError().text());
  struct L { int ficha, empresa; double totor; QString codre; };
  QList<L> lista;
  while (linhas.next())
    lista.append({linhas.value(0).toInt(), linhas.value(1).toInt(), linhas.value(2).toDouble(), linhas.value(3).toString()});
  // The rows are copied out and the query is finished before any insert runs on the same
  // connection.
  linhas.finish();
  // Each line collects 2 × scale times a month.
  const int partes = 2 * escala_;
  for (const L &l : lista) {
    // The ITR line pair and the grouping line collect nothing; the intra-
    // budget line is corrected in March below.
    if (l.ficha == 101 || l.ficha == 111 || l.ficha == 112 || l.ficha == 103)
      continue;
    for (int mes = 1; mes <= 12; ++mes) {
      // Ficha 119 collects nothing in March. The single -5000.00 refund at the end stands in its
      // place.
      if (l.ficha == 119 && mes == 3)
        continue;
      for (int k = 0; k < partes; ++k) {
        // Each collection is a twelfth of the forecast, split among the parts and scaled by a
        // factor from 0.90 to 1.10 in steps of 0.002. With a forecast of 120000.00 at scale 1, the
        // base is 5000.00, so a draw of 50 gives 5000.00 and a draw of 0 gives 4500.00.
        const double valor = std::round(l.totor / 12.0 / partes * (0.9 + 0.2 * s.entre(0, 100) / 100.0) * 100.0) / 100.0;
        const QDate data = s.diaDoMes(kAno, mes);
        const QString conta = contaDaReceita(l.ficha, l.empresa);
        receit_({proximo(QStringLiteral("RECEIT")), l.empresa, l.ficha, nulo, conta, data, valor,
                 QStringLiteral("Arrecadação %1").arg(l.codre)});
        // A positive amount enters the cash book as incoming and a negative one as outgoing. The
        // reconciliation date comes from conciliacaoDe for the collection date.
        lancaCaixa(l.empresa, conta, data, nulo, QStringLiteral("Receita %1").arg(l.codre), valor > 0 ? valor : 0.0,
                   valor < 0 ? -valor : 0.0, conciliacaoDe(data));
      }
    }
  }
  // A revenue item collected with a negative total in March (a refund).
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, 119, nulo, QStringLiteral("12345-6"), dia(3, 22), -5000.00,
           QStringLiteral("Estorno de arrecadação")});
  lancaCaixa(kPrefeitura, QStringLiteral("12345-6"), dia(3, 22), nulo, QStringLiteral("Estorno de arrecadação"), 0.0,
             5000.00, QVariant(dia(3, 23)));
}

void Gerador::lancamentosContabeis() {
  Sorteio &s = s_;
  // The description reads the CONDIA counter, which proximo has already advanced earlier in the
  // same braced list, because braced-list elements are evaluated left to right.
  auto lanca = [&](int empresa, const QString &balco, QDate data, int ie, double debito, double credito) {
    condia_({proximo(QStringLiteral("CONDIA")), empresa, balco, data, ie, debito, credito,
             QStringLiteral("Lançamento %1").arg(contadores_.value(QStringLiteral("CONDIA")))});
  };
  // Every account of an entity's chart has an opening entry.
  for (auto it = balcosDaEmpresa_.cbegin(); it != balcosDaEmpresa_.cend(); ++it)
    for (const QString &balco : it.value())
      lanca(it.key(), balco, dia(1, 2), 10, 0.0, 0.0);
  // March: an account moved only by entries of kind 36, one with kinds 1
  // and 7, and the account without court relationship.
  lanca(kPrefeitura, QStringLiteral("511103"), dia(3, 31), 36, 0.0, 125000.00);
  // The credit of 125000.00 and the debit of 4000.00 on 511103 are both kind 36.
  lanca(kPrefeitura, QStringLiteral("511103"), dia(3, 31), 36, 4000.00, 0.0);
  lanca(kPrefeitura, QStringLiteral("111101"), dia(3, 10), 1, 0.0, 98000.00);
  lanca(kPrefeitura, QStringLiteral("111101"), dia(3, 12), 7, 1200.00, 0.0);
  lanca(kPrefeitura, QStringLiteral("311207"), dia(3, 15), 1, 10000.00, 0.0);
  lanca(kCamara, QStringLiteral("311205"), dia(3, 5), 1, 150000.00, 0.0);
  lanca(kFundoSaude, QStringLiteral("311206"), dia(3, 5), 1, 150000.00, 0.0);

  const QList<int> tipos = {1, 2, 3, 5, 7, 10, 35, 36};
  // The routine volume is 10000 journal entries per scale step, each with one side only, debit or
  // credit with an even draw.
  const int quantos = 10000 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const int sorteio = s.entre(1, 100);
    const int empresa = sorteio <= 70 ? kPrefeitura : sorteio <= 80 ? kCamara : kFundoSaude;
    QString balco = s.escolhe(balcosDaEmpresa_.value(empresa));
    // Random entries never land on 511103, so apart from a zero opening entry its only movement is
    // the kind-36 pair of March.
    if (balco == QStringLiteral("511103"))
      balco = QStringLiteral("511101");
    const double valor = s.valor(10, 50000);
    const bool debito = s.chance(50);
    lanca(empresa, balco, s.diaDoMes(kAno, s.entre(1, 12)), s.escolhe(tipos), debito ? valor : 0.0, debito ? 0.0 : valor);
  }
}

void Gerador::extratoBancario() {
  Sorteio &s = s_;
  auto banco = [&](int empresa, const QString &conta, const QVariant &contabilizado, QDate extrato,
                   const QVariant &cheque, const QString &nome, double credito, double debito) {
    ordcaiBanco_({proximo(QStringLiteral("ORDCAIBANCO")), empresa, conta, contabilizado, extrato, cheque, nome,
                  credito, debito});
  };
  // Bank fees and interest of every month, already in the books.
  for (const ContaBancaria &c : contas_) {
    // The cash account has no bank statement.
    if (c.conta == QStringLiteral("CAIXA"))
      continue;
    for (int mes = 1; mes <= 12; ++mes) {
      // The month's last day is the first day of the next month minus one, so month 2 gives the
      // last day of February.
      const QDate fim = QDate(kAno, mes, 1).addMonths(1).addDays(-1);
      // March is skipped here because the hand-made lines below cover that month of the main
      // account.
      if (mes == 3)
        continue;
      // These fees carry the same book date as the statement date, so they count as already in the
      // books.
      banco(c.empresa, c.conta, fim, fim, nulo, QStringLiteral("Tarifa bancária"), 0.0, s.valor(10, 80));
    }
  }
  // March of the main account: a fee and interest still outside the books,
  // a fee the books took in April, and a cheque cleared by the bank.
  const QString conta = QStringLiteral("12345-6");
  // A null book date leaves the fee outside the books. The two lines after it are booked in April
  // although the bank dated them in March.
  banco(kPrefeitura, conta, nulo, dia(3, 30), nulo, QStringLiteral("Tarifa de manutenção de conta"), 0.0, 87.40);
  banco(kPrefeitura, conta, dia(4, 2), dia(3, 31), nulo, QStringLiteral("Rendimento de aplicação automática"), 1320.55, 0.0);
  banco(kPrefeitura, conta, dia(4, 6), dia(3, 31), nulo, QStringLiteral("Tarifa de emissão de talonário"), 0.0, 35.00);
  // Cheque 850777 for 640.00 matches the cash-book entry below with the same number, value and
  // reconciliation date.
  banco(kPrefeitura, conta, dia(3, 30), dia(3, 30), QStringLiteral("850777"), QStringLiteral("Cheque compensado"), 0.0, 640.00);
  banco(kCamara, QStringLiteral("56789-0"), nulo, dia(3, 31), nulo, QStringLiteral("Tarifa bancária"), 0.0, 22.00);

  // The cash book of March: a cheque issued and not yet cleared, a deposit
  // the bank has not credited, the cheque the bank cleared, and entries of
  // earlier months (and of 2009) reconciled in March.
  lancaCaixa(kPrefeitura, conta, dia(3, 30), QStringLiteral("850776"),
             QStringLiteral("Pagamento a fornecedor - cheque nominal"), 0.0, 2750.00, nulo);
  lancaCaixa(kPrefeitura, conta, dia(3, 31), nulo, QStringLiteral("Depósito de arrecadação do dia"), 18430.27, 0.0, nulo);
  lancaCaixa(kPrefeitura, conta, dia(3, 30), QStringLiteral("850777"), QStringLiteral("Suprimento de fundos"), 0.0,
             640.00, QVariant(dia(3, 30)));
  lancaCaixa(kPrefeitura, conta, dia(2, 26), QStringLiteral("850701"), QStringLiteral("Pagamento de fatura de energia"),
             0.0, 4312.90, QVariant(dia(3, 2)));
  // A 2009 cheque that the bank presented in March is reconciled on 3/3.
  lancaCaixa(kPrefeitura, conta, dia(12, 28, 2009), QStringLiteral("849990"),
             QStringLiteral("Cheque de 2009 apresentado em março"), 0.0, 1200.00, QVariant(dia(3, 3)));
  lancaCaixa(kPrefeitura, QStringLiteral("CAIXA"), dia(2, 27), nulo, QStringLiteral("Suprimento do caixa"), 500.00, 0.0,
             QVariant(dia(3, 1)));
  lancaCaixa(kCamara, QStringLiteral("56789-0"), dia(3, 29), QStringLiteral("000311"),
             QStringLiteral("Pagamento de diárias - vereadores"), 0.0, 1350.00, nulo);
}

} // namespace tcerj::demo::detalhe
