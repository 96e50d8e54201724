/*
 * Lists the court files in the order they are imported, with the menu each one goes under, and
 * prints the ones present in an output folder. sequenciaImportacao holds the fixed order.
 * listaImportacao reads the folder once and keeps, in that order, the steps whose file it finds,
 * each as a PassoImportacao::linha line. textoListaImportacao joins those lines, and
 * linhasSequenciaImportacao hands the whole text over as the single TEXTO row that the detail band
 * of relatorioSequenciaImportacao prints.
 */
#include "generation/import_sequence.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/host.h"

namespace tcerj {

namespace {
// Width of the file-name column before the '|': "Cargo.txt" (9 characters) gets 10 spaces. The
// longest name in the table, "Programappa.txt", has 15, so every name is padded and none is cut.
constexpr int kLarguraNome = 19;
// Width of the rule lines. The first header line is 58 characters of text plus 40 '=' signs, which
// also adds up to 98.
constexpr int kLarguraLinha = 98;
} // namespace

const QString kTituloSequencia = QStringLiteral("SEQUENCIA DE IMPORTAÇÃO");
const QString kSubtituloSequencia = QStringLiteral("LISTA PARA IMPORTAÇÃO SIGFIS");
const QString kFimSequencia = QStringLiteral("F I M");

// For example, "Cargo.txt" gives "Cargo.txt" followed by 10 spaces, then "|Cadastro/Cargos".
QString PassoImportacao::linha() const {
  return arquivo.leftJustified(kLarguraNome, QLatin1Char(' ')) + QLatin1Char('|') + menu;
}

// Built on the first call only. The returned reference stays valid for the whole program, and its
// order is the order in which the list prints.
const QList<PassoImportacao> &sequenciaImportacao() {
  static const QList<PassoImportacao> passos = [] {
    struct Passo {
      const char16_t *arquivo;
      const char16_t *menu;
    };
    // The two "Atos de Pessaol" menus are printed as the list has always shown them.
    static const Passo tabela[] = {
      {u"Cargo.txt", u"Cadastro/Cargos"},
      {u"ContaCont.txt", u"Cadastro/Plano de Contas"},
      {u"Programappa.txt", u"PPA/Programa"},
      {u"IndProg.txt", u"PPA/Programa/Indicadores"},
      {u"Orgao.txt", u"Orçamento/Órgão"},
      {u"UnidOrca.txt", u"Orçamento/Unidade Orçamentária"},
      {u"Programa.txt", u"Orçamento/Programa"},
      {u"ProjAtv.txt", u"Orçamento/Projeto-Atividade"},
      {u"EspRec.txt", u"Orçamento/Itens de Receita"},
      {u"EspDesp.txt", u"Orçamento/Itens de Despesa"},
      {u"Fonte.txt", u"Orçamento/Fonte Recurso"},
      {u"PrevRec.txt", u"Orçamento/Previsão Receita"},
      {u"Dotacao.txt", u"Orçamento/Dotação Orçamentária"},
      {u"Licitaca.txt", u"Informes/Licitações"},
      {u"ConvLic.txt", u"Informes/Licitações/Convidados"},
      {u"PubLic.txt", u"Informes/Licitações/Publicações"},
      {u"ItemLic.txt", u"Informes/Licitações/Itens"},
      {u"PartLic.txt", u"Informes/Licitações/Participantes"},
      {u"CpartLic.txt", u"Informes/Licitações/Participantes/Certidões"},
      {u"Cotacao.txt", u"Informes/Licitações/Cotações"},
      {u"Dispensa.txt", u"Informes/Dispensas-Inexigibilidades"},
      {u"AltOrc.txt", u"Informes/exec. orçamentária/Alteração Orçamentária"},
      {u"RecLanc.txt", u"Informes/exec. orçamentária/Receita Arrecadada"},
      {u"AprevRec.txt", u"Informes/exec. orçamentária/Atualizar Prev. Receita"},
      {u"MovConta.txt", u"Informes/Movimento Contábil"},
      {u"Concilia.txt", u"Informes/Conciliação Bancária"},
      {u"Empenho.txt", u"Informes/exec. orçamentária/Empenhos"},
      {u"EstorEmp.txt", u"Informes/exec. orçamentária/Empenhos/Estornos"},
      {u"LiqEmp.txt", u"Informes/exec. orçamentária/Empenhos/Liquidações"},
      {u"PagEmp.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos"},
      {u"Retencao.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções"},
      {u"NotaFisc.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais"},
      {u"Recibo.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Recibos"},
      {u"FolhaPgt.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento"},
      {u"Diaria.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias"},
      {u"Bilhete.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Bilhetes"},
      {u"DocDiver.txt", u"Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos"},
      {u"Contrato.txt", u"Informes/Contratos"},
      {u"MaoObra.txt", u"Informes/Mão de Obra"},
      {u"AdCont.txt", u"Informes/Contratos/Aditivos"},
      {u"DivFunda.txt", u"Informes/Inscrição Dívida Fundada"},
      {u"MovDivid.txt", u"Informes/Movimentação Dívida Fundada"},
      {u"Convenio.txt", u"Informes/Convênios"},
      {u"PartConv.txt", u"Informes/Convênios/Participantes"},
      {u"AdConv.txt", u"Informes/Convênios/Aditivos"},
      {u"Bolsa.txt", u"Informes/Bolsa-Estágio"},
      {u"Concurso.txt", u"Informes/Concursos"},
      {u"Area.txt", u"Informes/Concursos/Especialidades"},
      {u"ResConc.txt", u"Informes/Concursos/Especialidades/Resultados"},
      {u"Pessoal.txt", u"Informes/Atos de Pessoal"},
      {u"BenefPen.txt", u"Atos de Pessaol/Beneficiários Pensão"},
      {u"ProvApo.txt", u"Atos de Pessaol/Proventos Aposentadoria"},
      {u"Fiscal.txt", u"Informes/Fiscais de Obra"},
      {u"Obra.txt", u"Informes/Obras"},
      {u"ObraFis.txt", u"Informes/Obras/Fiscais"},
    };
    // The table is kept as UTF-16 literals so that the accented menu names go into the QStrings
    // unchanged.
    QList<PassoImportacao> r;
    for (const Passo &p : tabela)
      r.append({QString::fromUtf16(p.arquivo), QString::fromUtf16(p.menu)});
    return r;
  }();
  return passos;
}

// Four header lines, then, for each file found, its line followed by a dash rule.
QStringList listaImportacao(const QString &edCaminho) {
  QStringList r;
  r << QStringLiteral("====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  ") + QString(40, QLatin1Char('='))
    << QStringLiteral("====================== ") + edCaminho << QString(kLarguraLinha, QLatin1Char('='))
    << QString();
  // Every step's path is the folder text plus the file name; the folder of
  // that path is read once and its names compared without regard to case.
  const QFileInfo base(caminhoHost(edCaminho + QStringLiteral("x")));
  // The folder is taken from the folder text with a dummy "x" name appended, the same way a step's
  // path is built. This also works when the text does not end in a separator.
  const QDir pasta(base.absolutePath());
  // "C:/saida/" gives an empty prefix. "C:/saida/jan_" gives "jan_", so the file looked for there
  // is "jan_cargo.txt".
  const QString prefixo = base.fileName().chopped(1); // text glued before the name, if any
  QSet<QString> presentes;
  // An empty folder text, or a folder that does not exist, finds no names. The list is then only
  // the header. Hidden and system files count as present.
  if (!edCaminho.isEmpty() && pasta.exists())
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
      presentes.insert(nome.toLower());
  // Lines follow the sequence, not the folder's order, and both sides are lower-cased before they
  // are compared.
  for (const PassoImportacao &p : sequenciaImportacao()) {
    if (!presentes.contains((prefixo + p.arquivo).toLower()))
      continue;
    r << p.linha() << QString(kLarguraLinha, QLatin1Char('-'));
  }
  return r;
}

QString textoListaImportacao(const QString &edCaminho) {
  return listaImportacao(edCaminho).join(QLatin1Char('\n'));
}

ReportDefinition relatorioSequenciaImportacao() {
  using namespace rpt;
  const QString arial = QStringLiteral("Arial");
  ReportDefinition d;
  d.name = kTituloSequencia;
  d.page.size = QPageSize::Letter;
  d.page.orientation = QPageLayout::Portrait;
  d.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  const double largura = d.page.contentWidth(); // 203.2 mm

  d.pageHeader = ReportBand(18);
  d.pageHeader << text(0, 1, largura, 6, kTituloSequencia).font(arial, 12).bold().center()
               << text(0, 7.5, largura, 5, kSubtituloSequencia).font(arial, 10).bold().center()
               << pageNumber(largura - 45, 1, 45, 5, QStringLiteral("Pag. %1 de %2"))
                      .zeroPadded(2).font(arial, 8).right()
               << line(0, 15, largura, 15).pen(0.3);

  // 98 columns of Courier New 9 take 187 mm: every list line fits on one line.
  d.detail = ReportBand(6);
  // The whole list arrives as one row, so this single field holds every line and grows to fit
  // them.
  d.detail << field(2, 0, largura - 4, 5, QStringLiteral("TEXTO"))
                  .font(QStringLiteral("Courier New"), 9)
                  .grows();

  d.summary = ReportBand(12);
  d.summary << text(0, 4, largura, 6, kFimSequencia).font(arial, 10).bold().center();
  return d;
}

// One column and one row, holding the text as textoListaImportacao joins it, with newlines between
// the lines.
ReportRowTable linhasSequenciaImportacao(const QString &texto) {
  ReportRowTable t({QStringLiteral("TEXTO")});
  t.add({texto});
  return t;
}

} // namespace tcerj
