// The error report ("Imprimir Erros"), written to PDF and read back with
// pdftotext: the header from the installation record, a shaded band per
// (TIPO, ID) in log order kept with its error, the growing solution box, the
// line at every page foot, the empty log; and the report of a real run on the
// demo installation, through the preview the window opens.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/demo_cache.h"
#include "support/demo_fixture.h"
#include "support/pdf_text.h"

#include "support/modal.h"

#include <functional>
#include <memory>

#include "demo/demo_installation.h"
#include "generation/error_report.h"
#include "generation/generation_run.h"
#include "generation/ui/error_report_print.h"
#include "reports/report_renderer.h"
#include "reports/ui/report_preview.h"
#include "shell/data_module.h"
#include "support/generation_fixture.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

using namespace tcerj;

using tcerj::test::quandoAbrir;

namespace {

using PdfLido = tcerj::test::TextoPdf;

// The report of a log, laid out; kept as a PDF in its own folder.
struct Relatorio {
  Relatorio(const ErrorLog &log, const CabecalhoErros &cab, ReportDefinition def = {}) {
    if (def.name.isEmpty())
      def = relatorioErros(cab);
    ReportRowTable linhas = linhasRelatorioErros(log);
    doc = ReportEngine::layout(def, linhas);
    caminho = pasta.filePath(QStringLiteral("erros.pdf"));
    QString erro;
    EXPECT_TRUE(doc.writePdf(caminho, &erro)) << erro.toStdString();
  }
  PdfLido lido() const { return PdfLido(caminho); }
  QTemporaryDir pasta;
  QString caminho;
  ReportDocument doc;
};

CabecalhoErros cabecalhoTeste() {
  QSqlRecord r;
  for (const char *campo : {"MEXER", "CLNT1", "ENDERE", "CGC"})
    r.append(QSqlField(QString::fromLatin1(campo), QMetaType(QMetaType::QString)));
  r.setValue(QStringLiteral("MEXER"), 2010);
  r.setValue(QStringLiteral("CLNT1"), QStringLiteral("PREFEITURA MUNICIPAL DE VALE AZUL   "));
  r.setValue(QStringLiteral("ENDERE"), QStringLiteral("RUA DIREITA, 12 - CENTRO"));
  r.setValue(QStringLiteral("CGC"), QStringLiteral("29.138.336/0001-05"));
  return cabecalhoErros(r);
}

const QString kSolucaoFornecedor =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\"");

// The "Tipo: ... ID: ..." bands of a report as (tipo, id) texts, in reading order.
QStringList bandas(const PdfLido &pdf) {
  // An entry without ID ends its line at "ID:" (the PDF keeps no trailing blank).
  static const QRegularExpression re(QStringLiteral("^Tipo: (.*) ID:(?: (.*))?$"));
  QStringList r;
  for (const QString &l : pdf.comecandoPor(QStringLiteral("Tipo:"))) {
    const auto m = re.match(l);
    r << (m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QStringLiteral("?") + l);
  }
  return r;
}

QStringList bandasDoLog(const ErrorLog &log) {
  QStringList r;
  for (const EntradaErro &e : log.entradas())
    r << e.tipo.simplified() + QLatin1Char('/') + e.id.simplified();
  return r;
}

// True when a page image has a dark horizontal line across most of the
// printable width within the last `mm` millimetres above the bottom margin.
bool linhaNoPe(const ReportDocument &doc, int pagina, double mm) {
  const int dpi = 150;
  const QImage img = doc.pageImage(pagina, dpi).convertToFormat(QImage::Format_RGB32);
  const double pxPorMm = dpi / 25.4;
  const int x0 = int(8 * pxPorMm), x1 = int((210 - 8) * pxPorMm);
  const int yFim = int((297 - 6.35) * pxPorMm) + 1;
  for (int y = int((297 - 6.35 - mm) * pxPorMm); y <= yFim && y < img.height(); ++y) {
    int escuros = 0;
    for (int x = x0; x < x1; ++x)
      if (qGray(img.pixel(x, y)) < 160)
        ++escuros;
    if (escuros > (x1 - x0) * 9 / 10)
      return true;
  }
  return false;
}


} // namespace

TEST(ErrorReport, HeaderComesFromTheInstallationRecord) {
  const CabecalhoErros cab = cabecalhoTeste();
  EXPECT_EQ(cab.exercicio, QStringLiteral("Exercício: 2010"));
  EXPECT_EQ(cab.municipio, QStringLiteral("PREFEITURA MUNICIPAL DE VALE AZUL"));
  // A record without the installation (no CADCLI row) still gives the labels.
  EXPECT_EQ(cabecalhoErros(QSqlRecord()).exercicio, QStringLiteral("Exercício: "));

  ErrorLog log;
  log.ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("000123"),
                   QStringLiteral("CPF/CNPJ INVALIDO (COD. 000123)"), kSolucaoFornecedor);
  const Relatorio r(log, cab);
  const PdfLido pdf = r.lido();
  ASSERT_EQ(pdf.paginas.size(), 1);
  EXPECT_EQ(r.doc.pageSetup().size, QPageSize::A4);
  EXPECT_EQ(r.doc.pageSetup().orientation, QPageLayout::Portrait);
  EXPECT_EQ(r.doc.pageSetup().margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
  // Year, title, page n of m, then name, address and CGC, above the entries.
  const QStringList cabecalho = {QStringLiteral("Exercício: 2010"),
                                 QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
                                 QStringLiteral("PREFEITURA MUNICIPAL DE VALE AZUL"),
                                 QStringLiteral("RUA DIREITA, 12 - CENTRO"),
                                 QStringLiteral("29.138.336/0001-05")};
  int anterior = -1;
  for (const QString &t : cabecalho) {
    const int l = pdf.linhaDe(t);
    EXPECT_GE(l, anterior) << t.toStdString();
    anterior = l;
  }
  EXPECT_LT(anterior, pdf.linhaDe(QStringLiteral("Tipo:")));
  EXPECT_NE(pdf.linhaDe(QStringLiteral("Página 1 de 1")), -1);
  EXPECT_EQ(pdf.linhaDe(QStringLiteral("Página 1 de 1")), pdf.linhaDe(QStringLiteral("Exercício: 2010")));
}

TEST(ErrorReport, EntriesPrintInLogOrderWithABandWheneverTipoOrIdChanges) {
  ErrorLog log;
  const QString conta = QStringLiteral("CONTA CONTABIL");
  const QString convidados = QStringLiteral("LICITACOES CONVIDADOS");
  const QString solucaoConta = QStringLiteral(
      "INFORME NO MODULO ATUAL MENU \"RELACIONAMENTO DAS TABELAS\" - \"PLANO DE CONTAS\"");
  log.ESCREVE_ERRO(15, conta, QStringLiteral("1110101"),
                   QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. 1110101)"),
                   solucaoConta);
  log.ESCREVE_ERRO(15, conta, QStringLiteral("1110102"),
                   QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. 1110102)"),
                   solucaoConta);
  // The same key under another kind is another band.
  log.ESCREVE_ERRO(19, convidados, QStringLiteral("1110102"),
                   QStringLiteral("CPF/CNPJ INVALIDO (COD. 1110102)"), kSolucaoFornecedor);
  log.ESCREVE_ERRO(19, convidados, QStringLiteral("000123"), QStringLiteral("CPF/CNPJ INVALIDO (COD. 000123)"),
                   kSolucaoFornecedor);
  // A kind coming back after another is printed where it came, not sorted in.
  log.ESCREVE_ERRO(15, conta, QStringLiteral("1110001"),
                   QStringLiteral("INFORMAÇÃO DE RELACIONAMENTO DE CODIGO DO TCE INVÁLIDO (CONTA. 1110001)"),
                   solucaoConta);
  ASSERT_EQ(log.entradas().size(), 5);

  const PdfLido pdf = Relatorio(log, cabecalhoTeste()).lido();
  EXPECT_EQ(bandas(pdf), QStringList({conta + QStringLiteral("/1110101"), conta + QStringLiteral("/1110102"),
                                      convidados + QStringLiteral("/1110102"),
                                      convidados + QStringLiteral("/000123"),
                                      conta + QStringLiteral("/1110001")}));
  // Each band is followed by its own error and solution, the texts without
  // the blanks the log pads them with.
  QStringList esperado;
  for (const EntradaErro &e : log.entradas())
    esperado << QStringLiteral("Tipo: ") + e.tipo.simplified() + QStringLiteral(" ID: ") + e.id.simplified()
             << QStringLiteral("Erro: ") + e.erro.trimmed()
             << QStringLiteral("Solução: ") + e.solucao;
  QStringList lido;
  for (const auto &l : pdf.linhas)
    if (l.second.startsWith(QStringLiteral("Tipo:")) || l.second.startsWith(QStringLiteral("Erro:"))
        || l.second.startsWith(QStringLiteral("Solução:")))
      lido << l.second;
  EXPECT_EQ(lido, esperado);
}

TEST(ErrorReport, LongErrorAndSolutionWrapAndPushTheNextEntryDown) {
  QStringList palavrasSolucao, palavrasErro;
  for (int i = 1; i <= 90; ++i)
    palavrasSolucao << QStringLiteral("passo%1").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 1; i <= 30; ++i)
    palavrasErro << QStringLiteral("ERRO%1").arg(i, 2, 10, QLatin1Char('0'));
  const QString erroLongo = palavrasErro.join(QLatin1Char(' ')); // 209 characters
  ErrorLog log;
  log.ESCREVE_ERRO(31, QStringLiteral("EMPENHOS"), QStringLiteral("2010/00042"), erroLongo,
                   palavrasSolucao.join(QLatin1Char(' ')));
  log.ESCREVE_ERRO(31, QStringLiteral("EMPENHOS"), QStringLiteral("2010/00043"), QStringLiteral("SEGUNDO"),
                   QStringLiteral("curta"));
  const Relatorio r(log, cabecalhoTeste());
  const PdfLido pdf = r.lido();
  // Every word once, in order, over several lines, and the next entry after all of them.
  auto emOrdem = [&pdf](const QStringList &palavras) {
    int linha = -1;
    QSet<int> linhas;
    for (const QString &p : palavras) {
      const int l = pdf.linhaDe(p);
      EXPECT_GE(l, linha) << p.toStdString();
      linha = l;
      linhas.insert(l);
    }
    return linhas.size();
  };
  EXPECT_GE(emOrdem(palavrasErro), 2);
  EXPECT_GE(emOrdem(palavrasSolucao), 4);
  EXPECT_LT(pdf.linhaDe(QStringLiteral("ERRO30")), pdf.linhaDe(QStringLiteral("Solução:")));
  EXPECT_LT(pdf.linhaDe(QStringLiteral("passo90")), pdf.linhaDe(QStringLiteral("ID: 2010/00043")));

  // The solution box grew around its text: its frame reaches below the last line.
  const QVector<PlacedBand> &pagina = r.doc.page(0);
  bool achou = false;
  for (const PlacedBand &b : pagina)
    for (int i = 0; i < b.band->elements.size(); ++i)
      if (b.band->elements[i].frame && b.texts[i].contains(QStringLiteral("passo90"))) {
        achou = true;
        EXPECT_GT(b.heights[i], 4 * 3.5) << "box height in mm";
        EXPECT_GT(b.offsets[i], 0) << "pushed down by the wrapped error";
      }
  EXPECT_TRUE(achou);
}

TEST(ErrorReport, IdBandStaysWithItsErrorAndEveryPageHasHeaderAndFootLine) {
  ErrorLog log;
  for (int k = 1; k <= 45; ++k) {
    QStringList s;
    for (int w = 0; w < 12 * (k % 5 + 1); ++w)
      s << QStringLiteral("corrija%1").arg(k, 2, 10, QLatin1Char('0'));
    s << QStringLiteral("termina%1").arg(k, 2, 10, QLatin1Char('0'));
    log.ESCREVE_ERRO(k % 3 ? 15 : 19, k % 3 ? QStringLiteral("CONTA CONTABIL") : QStringLiteral("FORNECEDORES"),
                     QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0')),
                     QStringLiteral("ERRO DA ENTRADA K%1").arg(k, 2, 10, QLatin1Char('0')), s.join(QLatin1Char(' ')));
  }
  auto separadas = [](const PdfLido &pdf) {
    QStringList r;
    for (int k = 1; k <= 45; ++k) {
      const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
      const int banda = pdf.paginaDe(QStringLiteral("ID: K") + n);
      EXPECT_GT(banda, 0) << k;
      if (banda != pdf.paginaDe(QStringLiteral("ERRO DA ENTRADA K") + n)
          || banda != pdf.paginaDe(QStringLiteral("termina") + n))
        r << n;
    }
    return r;
  };

  const Relatorio r(log, cabecalhoTeste());
  const PdfLido pdf = r.lido();
  ASSERT_GE(pdf.paginas.size(), 3);
  EXPECT_EQ(separadas(pdf).join(QLatin1Char(',')).toStdString(), "");
  EXPECT_EQ(bandas(pdf), bandasDoLog(log));
  for (int p = 1; p <= pdf.paginas.size(); ++p) {
    const QString texto = pdf.paginas[p - 1];
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << p;
    EXPECT_TRUE(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE VALE AZUL"))) << p;
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pdf.paginas.size()))) << p;
    EXPECT_TRUE(linhaNoPe(r.doc, p - 1, 4)) << "foot line on page " << p;
  }

  // These entries do fall across page ends: without keeping the groups
  // together some band would be left at a page foot away from its error.
  ReportDefinition solto = relatorioErros(cabecalhoTeste());
  solto.groups[1].keepTogether = false;
  EXPECT_NE(separadas(Relatorio(log, cabecalhoTeste(), solto).lido()).join(QLatin1Char(',')).toStdString(), "");
}

TEST(ErrorReport, EmptyLogPrintsOneBlankPageUnderTheHeader) {
  const ErrorLog log;
  const Relatorio r(log, cabecalhoTeste());
  const PdfLido pdf = r.lido();
  ASSERT_EQ(r.doc.pageCount(), 1);
  ASSERT_EQ(pdf.paginas.size(), 1);
  EXPECT_NE(pdf.linhaDe(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")), -1);
  EXPECT_NE(pdf.linhaDe(QStringLiteral("Página 1 de 1")), -1);
  for (const char *t : {"Tipo:", "ID:", "Erro:", "Solução:"})
    EXPECT_EQ(pdf.linhaDe(QString::fromUtf8(t)), -1) << t;
  // Nothing below the header but the foot line.
  EXPECT_EQ(pdf.linhas.last().second, QStringLiteral("29.138.336/0001-05"));
  EXPECT_TRUE(linhaNoPe(r.doc, 0, 4));
}

// The preview "Imprimir Erros" opens, saved to PDF from inside it.
TEST(ErrorReportPreview, OpensThePreviewWithTheInstallationHeader) {
  test::InstalacaoGeracao g; // CADCLI: 2010, "MUNICÍPIO DE TESTE"
  ErrorLog log;
  log.ESCREVE_ERRO(19, QStringLiteral("LICITACOES CONVIDADOS"), QStringLiteral("000123"),
                   QStringLiteral("CPF/CNPJ INVALIDO (COD. 000123)"), kSolucaoFornecedor);
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("preview.pdf"));
  QString titulo;
  int paginas = 0;
  quandoAbrir<ReportPreview>([&](ReportPreview *p) {
    titulo = p->windowTitle();
    paginas = p->document().pageCount();
    EXPECT_TRUE(p->saveTo(pdf));
    p->reject();
  });
  imprimeRelatorioErros(log, g.dm);
  EXPECT_EQ(titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
  EXPECT_EQ(paginas, 1);
  const PdfLido lido(pdf);
  EXPECT_NE(lido.linhaDe(QStringLiteral("Exercício: 2010")), -1);
  EXPECT_NE(lido.linhaDe(QStringLiteral("MUNICÍPIO DE TESTE")), -1);
  EXPECT_EQ(bandas(lido), bandasDoLog(log));
}

// ------------------------------------------------------- the demo installation

namespace {

// The demo installation, built once for this suite, and a March 2010 run of
// entity 1 on it.
class DemoRun : public test::DemoConectada {
protected:
  void SetUp() override {
    mensagens_ = std::make_unique<test::RecordingPresenter>();
    DemoConectada::SetUp();
  }
  void TearDown() override {
    DemoConectada::TearDown();
    mensagens_.reset();
  }

  // Runs March 2010 of entity 1 into a fresh output folder.
  ResultadoGeracao gera(ErrorLog &log) {
    const QString saida = pasta_->filePath(QStringLiteral("saida/"));
    QDir().mkpath(saida);
    EntradasGeracao e;
    e.mes = 3;
    e.nome = QStringLiteral("Ana Secretária");
    e.cpf = QStringLiteral("111.444.777-35");
    e.inicioMandato = dataDigitada(QStringLiteral("01/01/2009"));
    e.ato = QStringLiteral("2 - Decreto");
    e.caminho = saida;
    e.empresa = 1;
    const QSqlRecord empresa = dm_->cdsEmpresa(1);
    e.nomeEmpresa = empresa.value(QStringLiteral("NOME")).toString();
    e.unidade = empresa.value(QStringLiteral("CODAUDESP")).toString();
    test::ObservadorTeste obs;
    GenerationRun run(dm_->conexao(), log, obs);
    const FimGeracao fim =
        test::gera(run, e, dm_->qrCliente().value(QStringLiteral("MEXER")).toInt(), layoutsDaGeracao());
    EXPECT_TRUE(test::erroDe(fim).isEmpty()) << test::erroDe(fim).toStdString();
    return fim.resultado;
  }

  std::unique_ptr<test::RecordingPresenter> mensagens_;
};

} // namespace

TEST_F(DemoRun, ErrorReportOfMarch2010ShowsEveryLoggedErrorUnderTheMunicipality) {
  ErrorLog log;
  ASSERT_EQ(gera(log), ResultadoGeracao::ConcluidaComErros);
  // The demo's deliberate faults: an account without its court relationship
  // and a supplier whose CPF/CNPJ does not check.
  bool semRelacionamento = false, documentoInvalido = false;
  int semValor = 0;
  for (const EntradaErro &e : log.entradas()) {
    semRelacionamento |= e.tipo.trimmed() == QStringLiteral("CONTA CONTABIL");
    documentoInvalido |= e.erro.startsWith(QStringLiteral("CPF/CNPJ INVALIDO"));
    if (e.erro.trimmed() == QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO "
                                           "(ADITIVO DE CONVENIO. CV-011/2009/3º TERMO)")) {
      ++semValor;
      EXPECT_EQ(e.seq, 2);
      EXPECT_EQ(e.id.trimmed(), QStringLiteral("CV-011/2009/3º TERMO - VALOR"));
    }
  }
  EXPECT_TRUE(semRelacionamento);
  EXPECT_TRUE(documentoInvalido);
  // The amendment without value: zero in the file, one entry in the log.
  EXPECT_EQ(semValor, 1);

  const QSqlRecord cadcli = dm_->qrCliente();
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("erros.pdf"));
  quandoAbrir<ReportPreview>([&](ReportPreview *p) {
    EXPECT_TRUE(p->saveTo(arquivo));
    p->reject();
  });
  imprimeRelatorioErros(log, *dm_);
  const PdfLido pdf(arquivo);
  ASSERT_FALSE(pdf.paginas.isEmpty());
  for (const char *campo : {"CLNT1", "ENDERE", "CGC"}) {
    const QString valor = cadcli.value(QString::fromLatin1(campo)).toString().simplified();
    ASSERT_FALSE(valor.isEmpty()) << campo;
    EXPECT_EQ(pdf.paginaDe(valor), 1) << campo;
  }
  EXPECT_EQ(pdf.paginaDe(QStringLiteral("Exercício: 2010")), 1);
  EXPECT_EQ(bandas(pdf), bandasDoLog(log));
  // Every error's text, starting its entry (long ones wrap after their first words).
  const QStringList erros = pdf.comecandoPor(QStringLiteral("Erro:"));
  ASSERT_EQ(erros.size(), log.entradas().size());
  for (int i = 0; i < erros.size(); ++i) {
    const QString esperado = log.entradas()[i].erro.simplified();
    const QString lido = erros[i].mid(6);
    EXPECT_TRUE(esperado.startsWith(lido) && lido.size() >= qMin(esperado.size(), 40))
        << i << ": " << erros[i].toStdString() << " / " << esperado.toStdString();
  }
  EXPECT_EQ(pdf.comecandoPor(QStringLiteral("Solução:")).size(), log.entradas().size());
}
