// The import sequence list: the court's 55 steps, the list text of an output
// folder (exact lines, names matched without regard to case, the run's files
// that never appear), the list window and its letter-size print.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/pdf_text.h"

#include "support/modal.h"

#include <functional>
#include <memory>

#include "generation/generation_run.h"
#include "generation/import_sequence.h"
#include "generation/ui/import_sequence_window.h"
#include "reports/report_renderer.h"
#include "reports/ui/report_preview.h"

using namespace tcerj;

using tcerj::test::quandoAbrir;

namespace {

// The court's order, as the list prints it.
const QStringList &sequenciaEsperada() {
  // Built once on the first call and reused; every test compares against the same list.
  static const QStringList s = [] {
    // UTF-16 literals keep the accented step titles intact whatever the source encoding. Each
    // entry pads the file name with spaces so that '|' falls at index 19, which the first test
    // checks.
    static const char16_t *const linhas[] = {
    u"Cargo.txt          |Cadastro/Cargos",
    u"ContaCont.txt      |Cadastro/Plano de Contas",
    u"Programappa.txt    |PPA/Programa",
    u"IndProg.txt        |PPA/Programa/Indicadores",
    u"Orgao.txt          |Orçamento/Órgão",
    u"UnidOrca.txt       |Orçamento/Unidade Orçamentária",
    u"Programa.txt       |Orçamento/Programa",
    u"ProjAtv.txt        |Orçamento/Projeto-Atividade",
    u"EspRec.txt         |Orçamento/Itens de Receita",
    u"EspDesp.txt        |Orçamento/Itens de Despesa",
    u"Fonte.txt          |Orçamento/Fonte Recurso",
    u"PrevRec.txt        |Orçamento/Previsão Receita",
    u"Dotacao.txt        |Orçamento/Dotação Orçamentária",
    u"Licitaca.txt       |Informes/Licitações",
    u"ConvLic.txt        |Informes/Licitações/Convidados",
    u"PubLic.txt         |Informes/Licitações/Publicações",
    u"ItemLic.txt        |Informes/Licitações/Itens",
    u"PartLic.txt        |Informes/Licitações/Participantes",
    u"CpartLic.txt       |Informes/Licitações/Participantes/Certidões",
    u"Cotacao.txt        |Informes/Licitações/Cotações",
    u"Dispensa.txt       |Informes/Dispensas-Inexigibilidades",
    u"AltOrc.txt         |Informes/exec. orçamentária/Alteração Orçamentária",
    u"RecLanc.txt        |Informes/exec. orçamentária/Receita Arrecadada",
    u"AprevRec.txt       |Informes/exec. orçamentária/Atualizar Prev. Receita",
    u"MovConta.txt       |Informes/Movimento Contábil",
    u"Concilia.txt       |Informes/Conciliação Bancária",
    u"Empenho.txt        |Informes/exec. orçamentária/Empenhos",
    u"EstorEmp.txt       |Informes/exec. orçamentária/Empenhos/Estornos",
    u"LiqEmp.txt         |Informes/exec. orçamentária/Empenhos/Liquidações",
    u"PagEmp.txt         |Informes/exec. orçamentária/Empenhos/Pagamentos",
    u"Retencao.txt       |Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções",
    u"NotaFisc.txt       |Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais",
    u"Recibo.txt         |Informes/exec. orçamentária/Empenhos/Pagamentos/Recibos",
    u"FolhaPgt.txt       |Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento",
    u"Diaria.txt         |Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias",
    u"Bilhete.txt        |Informes/exec. orçamentária/Empenhos/Pagamentos/Bilhetes",
    u"DocDiver.txt       |Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos",
    u"Contrato.txt       |Informes/Contratos",
    u"MaoObra.txt        |Informes/Mão de Obra",
    u"AdCont.txt         |Informes/Contratos/Aditivos",
    u"DivFunda.txt       |Informes/Inscrição Dívida Fundada",
    u"MovDivid.txt       |Informes/Movimentação Dívida Fundada",
    u"Convenio.txt       |Informes/Convênios",
    u"PartConv.txt       |Informes/Convênios/Participantes",
    u"AdConv.txt         |Informes/Convênios/Aditivos",
    u"Bolsa.txt          |Informes/Bolsa-Estágio",
    u"Concurso.txt       |Informes/Concursos",
    u"Area.txt           |Informes/Concursos/Especialidades",
    u"ResConc.txt        |Informes/Concursos/Especialidades/Resultados",
    u"Pessoal.txt        |Informes/Atos de Pessoal",
    u"BenefPen.txt       |Atos de Pessaol/Beneficiários Pensão",
    u"ProvApo.txt        |Atos de Pessaol/Proventos Aposentadoria",
    u"Fiscal.txt         |Informes/Fiscais de Obra",
    u"Obra.txt           |Informes/Obras",
    u"ObraFis.txt        |Informes/Obras/Fiscais",
    };
    // Keeps the steps in array order, because the tests compare ordered lists.
    QStringList r;
    for (const char16_t *l : linhas)
      r << QString::fromUtf16(l);
    return r;
  }();
  return s;
}

// The 44 files a generation run can write, spelt as the run spells them.
const QStringList kArquivosDaGeracao = {
    "AdCont.txt",   "AdConv.txt",    "AltOrc.txt",   "APrevRec.txt",   "Bilhete.txt",  "Concilia.txt",
    "ContaCont.txt", "Contrato.txt", "Convenio.txt", "ConvLict.txt",   "Cotacao.txt",  "Diaria.txt",
    "Dotacao.txt",  "Empenho.txt",   "EspDesp.txt",  "EspRec.txt",     "EstorEmp.txt", "Fiscal.txt",
    "FolhaPgt.txt", "Fonte.txt",     "ItemLic.txt",  "LiqEmp.txt",     "MovConta.txt", "NotaFiscal.txt",
    "Obra.txt",     "ObraContrato.txt", "ObraFis.txt", "ObraMed.txt",  "Orgao.txt",    "PagEmp.txt",
    "PartConv.txt", "PartLic.txt",   "PrevRec.txt",  "Processo.txt",   "Licitaca.txt", "Programappa.txt",
    "Programa.txt", "ProjAtv.txt",   "PubLic.txt",   "RecLanc.txt",    "Regulariza.txt", "Retencao.txt",
    "UnidOrca.txt", "Restosap.txt"};

// Exactly 98 characters, the width of the list; the empty-folder test checks this length.
const QString kTitulo98 = QStringLiteral(
    "====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  ========================================");

// The four lines every list starts with: the title, a prefix followed by the folder text exactly
// as given, a 98-character '=' ruler, and one empty line. For an empty folder the second line is
// the prefix alone, still with its trailing space.
QStringList cabecalho(const QString &pasta) {
  return {kTitulo98, QStringLiteral("====================== ") + pasta, QString(98, QLatin1Char('=')), QString()};
}

// The list expected for the given steps (file names as the sequence spells them).
QStringList listaCom(const QString &pasta, const QStringList &arquivos) {
  // Walks the court's order, not the order of the given names. So listaCom(p, {"Orgao.txt",
  // "Cargo.txt"}) yields Cargo before Orgao.
  QStringList r = cabecalho(pasta);
  // The name is the text before '|' with its padding trimmed. contains() is case-sensitive here,
  // so callers must spell names the way the step spells them.
  for (const QString &linha : sequenciaEsperada())
    if (arquivos.contains(linha.section(QLatin1Char('|'), 0, 0).trimmed())) {
      // Each listed step is followed by a 98-dash separator, so n steps give 4 + 2n lines.
      r << linha << QString(98, QLatin1Char('-'));
    }
  return r;
}

// The file gets a non-empty body. The ASSERT only leaves this helper on failure, not the calling
// test.
void cria(const QString &caminho) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
  f.write("x\r\n");
}

// An output folder, with the text the generation window holds for it.
struct Pasta {
  QTemporaryDir dir;
  // Ends in '/', so a file name can be appended directly, as a step name is appended to the folder
  // text.
  QString texto() const { return dir.path() + QLatin1Char('/'); }
  // Qualified with :: because the member of the same name hides the free helper.
  void cria(const QString &nome) const { ::cria(texto() + nome); }
};

// A PDF read back, with what pdfinfo says of it.
struct PdfLido : tcerj::test::TextoPdf {
  // Runs pdfinfo on the same file; its text output is kept in info for the page-size check.
  explicit PdfLido(const QString &arquivo)
      : TextoPdf(arquivo), info(tcerj::test::executaFerramenta(QStringLiteral("pdfinfo"), {arquivo})) {}
  QString info;
};


} // namespace

TEST(ImportSequence, FiftyFiveStepsInTheCourtsOrder) {
  QStringList linhas;
  for (const PassoImportacao &p : sequenciaImportacao())
    linhas << p.linha();
  EXPECT_EQ(linhas, sequenciaEsperada());
  // ASSERT, so the column check below never runs on a list of the wrong length.
  ASSERT_EQ(linhas.size(), 55);
  for (const QString &l : linhas)
    EXPECT_EQ(l.indexOf(QLatin1Char('|')), 19) << l.toStdString();
}

TEST(ImportSequence, OnlyTheFourHeaderLinesWhenNoStepFileIsThere) {
  const Pasta vazia;
  Pasta alheia;
  for (const char *n : {"LOG_ERROS.XML", "Cargo.txt.bak", "Cargo.csv", "Orgao", "xCargo.txt"})
    alheia.cria(QString::fromLatin1(n));
  // A directory bearing a step's name must not count as that step's file.
  QDir(alheia.texto()).mkdir(QStringLiteral("Fonte.txt")); // a folder, not a file
  // A folder that does not exist still gives the four header lines, not an error.
  const QString inexistente = vazia.texto() + QStringLiteral("nao/existe/");
  // textoListaImportacao is expected to be the list joined with '\n', with no trailing newline.
  for (const QString &pasta : {vazia.texto(), alheia.texto(), inexistente}) {
    const QStringList lista = listaImportacao(pasta);
    EXPECT_EQ(lista, cabecalho(pasta)) << pasta.toStdString();
    EXPECT_EQ(textoListaImportacao(pasta), cabecalho(pasta).join(QLatin1Char('\n')));
  }
  EXPECT_EQ(kTitulo98.size(), 98);
  // An empty folder text is accepted and echoed into the header as is.
  EXPECT_EQ(listaImportacao(QString()), cabecalho(QString()));
}

TEST(ImportSequence, FilesOfARunAppearInImportOrderAndSevenNever) {
  // Every file a run writes is one of the 44.
  for (const Layout &l : layoutsDaGeracao())
    EXPECT_TRUE(kArquivosDaGeracao.contains(l.arquivo)) << l.arquivo.toStdString();

  // Creates all 44 run files so that each one either appears in the list or is shown never to
  // appear.
  const Pasta p;
  for (const QString &n : kArquivosDaGeracao)
    p.cria(n);
  const QStringList lista = listaImportacao(p.texto());
  const QStringList listados = {
      "ContaCont.txt", "Programappa.txt", "Orgao.txt", "UnidOrca.txt", "Programa.txt", "ProjAtv.txt",
      "EspRec.txt", "EspDesp.txt", "Fonte.txt", "PrevRec.txt", "Dotacao.txt", "Licitaca.txt",
      "PubLic.txt", "ItemLic.txt", "PartLic.txt", "Cotacao.txt", "AltOrc.txt", "RecLanc.txt",
      "AprevRec.txt", "MovConta.txt", "Concilia.txt", "Empenho.txt", "EstorEmp.txt", "LiqEmp.txt",
      "PagEmp.txt", "Retencao.txt", "FolhaPgt.txt", "Diaria.txt", "Bilhete.txt", "Contrato.txt",
      "AdCont.txt", "Convenio.txt", "PartConv.txt", "AdConv.txt", "Fiscal.txt", "Obra.txt", "ObraFis.txt"};
  ASSERT_EQ(listados.size(), 37);
  EXPECT_EQ(lista, listaCom(p.texto(), listados));
  // 4 header lines plus a step line and a separator for each of the 37 listed files: 78 lines.
  EXPECT_EQ(lista.size(), 4 + 2 * 37);
  // The run's APrevRec.txt is the step "AprevRec.txt", spelt as the step is.
  EXPECT_TRUE(lista.contains(QStringLiteral(
      "AprevRec.txt       |Informes/exec. orçamentária/Atualizar Prev. Receita")));
  const QString texto = textoListaImportacao(p.texto());
  // The run's spelling "APrevRec" must not appear anywhere in the text; only the step's spelling
  // "AprevRec" is printed.
  for (const char *nunca : {"ConvLict.txt", "NotaFiscal.txt", "ObraContrato.txt", "ObraMed.txt", "Processo.txt",
                            "Regulariza.txt", "Restosap.txt", "APrevRec"})
    EXPECT_FALSE(texto.contains(QString::fromLatin1(nunca))) << nunca;
  EXPECT_EQ(texto, lista.join(QLatin1Char('\n')));
}

TEST(ImportSequence, NamesMatchWithoutRegardToCase) {
  struct Caso {
    const char *noDisco;
    const char *passo;
  } casos[] = {{"CARGO.TXT", "Cargo.txt"},
               {"contacont.txt", "ContaCont.txt"},
               {"Fonte.TXT", "Fonte.txt"},
               {"obrafis.txt", "ObraFis.txt"},
               {"BENEFPEN.txt", "BenefPen.txt"}};
  // The files on disk use mixed case, while the expected list uses the step spellings, because
  // listaCom matches case-sensitively.
  const Pasta p;
  QStringList passos;
  for (const Caso &c : casos) {
    p.cria(QString::fromLatin1(c.noDisco));
    passos << QString::fromLatin1(c.passo);
  }
  EXPECT_EQ(listaImportacao(p.texto()), listaCom(p.texto(), passos));

  // A folder text without its final separator is glued to the names, as the
  // run writes them: "<pasta>/saida" + "Cargo.txt".
  const QString colado = p.texto() + QStringLiteral("saida");
  ::cria(colado + QStringLiteral("cargo.txt"));
  ::cria(colado + QStringLiteral("Dotacao.txt"));
  // The folder text keeps "saida" as a name prefix. Only files named "saida" plus a step name are
  // listed, so the earlier CARGO.TXT and the others in the same folder do not appear.
  EXPECT_EQ(listaImportacao(colado), listaCom(colado, {QStringLiteral("Cargo.txt"), QStringLiteral("Dotacao.txt")}));
}

TEST(ImportSequencePrint, LetterPagesNumberedWithTheWholeListAndTheEndMark) {
  const Pasta p;
  // One file per step, so all 55 steps are listed: 4 + 2 × 55 = 114 lines.
  for (const QString &l : sequenciaEsperada())
    p.cria(l.section(QLatin1Char('|'), 0, 0).trimmed());
  const QStringList lista = listaImportacao(p.texto());
  ASSERT_EQ(lista.size(), 4 + 2 * 55);

  const ReportDefinition def = relatorioSequenciaImportacao();
  EXPECT_EQ(def.page.size, QPageSize::Letter);
  EXPECT_EQ(def.page.orientation, QPageLayout::Portrait);
  EXPECT_EQ(def.page.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
  // The report is given the joined text, the same form the window holds.
  ReportRowTable linhas = linhasSequenciaImportacao(lista.join(QLatin1Char('\n')));
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("sequencia.pdf"));
  QString erro;
  ASSERT_TRUE(salvaPdf(def, linhas, arquivo, &erro)) << erro.toStdString();
  const PdfLido pdf(arquivo);
  // 612 × 792 points is the standard letter page size as pdfinfo prints it.
  EXPECT_TRUE(pdf.info.contains(QStringLiteral("612 x 792 pts (letter)"))) << pdf.info.toStdString();
  ASSERT_EQ(pdf.paginas.size(), 2);
  for (int i = 1; i <= 2; ++i) {
    const QString pagina = pdf.paginas[i - 1];
    // arg with width 2 and fill '0' gives "01" and "02", matching the "Pag. 01 de 02" form.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Pag. %1 de 02").arg(i, 2, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(pagina.contains(QStringLiteral("SEQUENCIA DE IMPORTAÇÃO"))) << i;
    EXPECT_TRUE(pagina.contains(QStringLiteral("LISTA PARA IMPORTAÇÃO SIGFIS"))) << i;
  }
  // The body: every non-blank list line once, in order, each on a line of its
  // own; then the end mark, alone on its line, after the last one.
  QStringList esperado;
  // Extracted PDF text collapses runs of spaces, so "Cargo.txt          |Cadastro/Cargos" is
  // expected as "Cargo.txt |Cadastro/Cargos". The blank fourth header line has no printed
  // counterpart.
  for (const QString &l : lista)
    if (!l.isEmpty())
      esperado << l.simplified();
  QStringList corpo;
  // ultima is the index of the last body line among all extracted lines, and paginaUltima is its
  // page; -1 means no body line was found.
  int ultima = -1, paginaUltima = 0;
  for (int i = 0; i < pdf.linhas.size(); ++i) {
    const QString &l = pdf.linhas[i].second;
    // Body lines are recognised by the '=' or '-' rulers, the folder header line, or the '|' of a
    // step. Page titles and numbers match none of these.
    if (l.startsWith(QStringLiteral("==")) || l.startsWith(QStringLiteral("--")) || l.contains(QLatin1Char('|'))) {
      corpo << l;
      ultima = i;
      paginaUltima = pdf.linhas[i].first;
    }
  }
  EXPECT_EQ(corpo, esperado);
  ASSERT_GE(ultima, 0);
  // The end mark must be a line of its own after the last body line, so that index must exist.
  ASSERT_LT(ultima + 1, pdf.linhas.size());
  const QString fim = pdf.linhas[ultima + 1].second;
  // Either spacing of the end mark is accepted, since text extraction may or may not keep the
  // letter gaps.
  EXPECT_TRUE(fim == QStringLiteral("F I M") || fim == QStringLiteral("FIM")) << fim.toStdString();
  EXPECT_EQ(pdf.linhas[ultima + 1].first, 2);
  EXPECT_EQ(paginaUltima, 2);
  // The end mark is the last extracted line of the document, with no footer text after it.
  EXPECT_EQ(ultima + 2, pdf.linhas.size()); // nothing after the end mark
}

TEST(ImportSequenceWindow, ShowsTheListAndReadsTheFolderAgain) {
  const Pasta p;
  p.cria(QStringLiteral("Orgao.txt"));
  p.cria(QStringLiteral("Cargo.txt"));
  TfrmSequenciaImportacao w(p.texto());
  w.show();
  // Waits until the window is exposed, so the widget lookups and clicks below act on a shown
  // dialog.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Relação de Arquivos para Importar"));
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(),
            QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS"));
  auto *lista = w.findChild<QPlainTextEdit *>(QStringLiteral("mmLista"));
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isReadOnly());
  EXPECT_EQ(lista->toPlainText(),
            listaCom(p.texto(), {QStringLiteral("Cargo.txt"), QStringLiteral("Orgao.txt")}).join(QLatin1Char('\n')));
  // The 98 columns fit without wrapping.
  EXPECT_EQ(lista->lineWrapMode(), QPlainTextEdit::NoWrap);

  // Files written, renamed and removed since: "Verificar Novamente" shows the folder as it is now.
  auto *verificar = w.findChild<QPushButton *>(QStringLiteral("btnVerificar"));
  ASSERT_NE(verificar, nullptr);
  EXPECT_EQ(verificar->text(), QStringLiteral("Verificar Novamente"));
  // The folder is changed behind the window's back. The text must stay stale until the button is
  // clicked.
  QFile::remove(p.texto() + QStringLiteral("Cargo.txt"));
  QFile::rename(p.texto() + QStringLiteral("Orgao.txt"), p.texto() + QStringLiteral("Fonte.txt"));
  p.cria(QStringLiteral("APrevRec.txt"));
  QTest::mouseClick(verificar, Qt::LeftButton);
  // Fonte (step 11) comes before AprevRec (step 24). The run's spelling APrevRec.txt on disk is
  // still found and shown in the step spelling.
  EXPECT_EQ(lista->toPlainText(),
            listaCom(p.texto(), {QStringLiteral("Fonte.txt"), QStringLiteral("AprevRec.txt")}).join(QLatin1Char('\n')));

  auto *voltar = w.findChild<QPushButton *>(QStringLiteral("btnVoltar"));
  ASSERT_NE(voltar, nullptr);
  QTest::mouseClick(voltar, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // Voltar hides the dialog with the Rejected result.
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(ImportSequenceWindow, ImprimirPreviewsTheListOnLetterPaper) {
  const Pasta p;
  p.cria(QStringLiteral("Cargo.txt"));
  p.cria(QStringLiteral("Dotacao.txt"));
  TfrmSequenciaImportacao w(p.texto());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("lista.pdf"));
  bool abriu = false;
  // The callback must have run by the time the click returns, because abriu is asserted right
  // after it. The preview's own saveTo writes the PDF that is inspected below.
  quandoAbrir<ReportPreview>([&](ReportPreview *prev) {
    abriu = true;
    EXPECT_EQ(prev->document().pageSetup().size, QPageSize::Letter);
    EXPECT_TRUE(prev->saveTo(arquivo));
    // Closing the preview lets the Imprimir click return to the list window.
    prev->reject();
  });
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnImprimir")), Qt::LeftButton);
  ASSERT_TRUE(abriu);
  const PdfLido pdf(arquivo);
  ASSERT_EQ(pdf.paginas.size(), 1);
  EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("Pag. 01 de 01")));
  QStringList arquivos;
  for (const auto &l : pdf.linhas)
    if (l.second.contains(QLatin1Char('|')))
      arquivos << l.second;
  // Matches what simplified() does to the padded lines: one space before '|'.
  EXPECT_EQ(arquivos, QStringList({QStringLiteral("Cargo.txt |Cadastro/Cargos"),
                                   QStringLiteral("Dotacao.txt |Orçamento/Dotação Orçamentária")}));
  EXPECT_TRUE(w.isVisible()); // back to the list when the preview closes
}

TEST(ImportSequenceWindow, OneCallOpensTheListModally) {
  const Pasta p;
  p.cria(QStringLiteral("Empenho.txt"));
  QString texto, pasta;
  // mostraSequenciaImportacao returns only after the dialog closes. The callback reads the text
  // and folder first, then clicks Voltar so the call can return.
  quandoAbrir<TfrmSequenciaImportacao>([&](TfrmSequenciaImportacao *j) {
    texto = j->texto();
    pasta = j->caminho();
    QTest::mouseClick(j->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  mostraSequenciaImportacao(p.texto());
  EXPECT_EQ(pasta, p.texto());
  // The dialog opened through the one-call entry shows the same text as the list built directly
  // for that folder.
  EXPECT_EQ(texto, listaCom(p.texto(), {QStringLiteral("Empenho.txt")}).join(QLatin1Char('\n')));
}
