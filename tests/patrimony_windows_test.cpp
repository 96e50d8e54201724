// The windows of the patrimony and stock models on the demo installation:
// March 2010 prints every model with rows and signers, and model 21's entry,
// file and print before and after "Salvar".
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "annexes/annex_catalogue.h"
#include "annexes/ui/annex_openers.h"
#include "annexes/ui/model21_window.h"
#include "annexes/ui/patrimony_windows.h"
#include "data/data_packet.h"
#include "reports/report_formats.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/demo_fixture.h"
#include "support/installation.h"
#include "support/pdf_text.h"
#include "support/recording_presenter.h"

using namespace tcerj;

namespace {

// Turns a UTF-8 literal into a QString, so accented Portuguese text compares equal to what the
// windows and the PDF text hold.
QString u(const char *s) { return QString::fromUtf8(s); }

// The fixture prints nothing to the screen: each report a window prints is turned into PDF text
// and kept in impressos_, and each message shown is recorded by the RecordingPresenter along with
// the answers queued for it.
class DemoAnexos : public test::DemoConectada {
protected:
  // The presenter is made before the base setup runs; if that setup fails fatally the rest is
  // skipped, so no data folder is prepared and no report receptor is installed.
  void SetUp() override {
    mensagens_ = std::make_unique<test::RecordingPresenter>();
    DemoConectada::SetUp();
    if (HasFatalFailure())
      return;
    dados_ = pastaHost(QStringLiteral("D"));
    QDir().mkpath(dados_);
    // Deleting model 21's file makes each test start without it; the tests count on choosing a
    // type to write it afresh.
    QFile::remove(QDir(dados_).filePath(QStringLiteral("MODELO21_RJ.XML")));
    // Each printed report is written to a PDF in a temporary folder that lives only for this call,
    // read back line by line and appended, so a test reads the report it just printed as
    // impressos_.last().
    TfrmRelatorioAnexo::setReceptorDeRelatorios([this](const ReportDocument &doc) {
      QTemporaryDir dir;
      QString erro;
      EXPECT_TRUE(doc.writePdf(dir.filePath(QStringLiteral("r.pdf")), &erro)) << erro.toStdString();
      test::TextoPdf t(dir.filePath(QStringLiteral("r.pdf")));
      for (auto &l : t.linhas)
        l.second = l.second.normalized(QString::NormalizationForm_KC); // "fi" comes as its ligature
      impressos_.append(t);
    });
  }
  // The receptor captures this fixture, so it is cleared before the base teardown; the presenter
  // is released last, after everything that could still show a message.
  void TearDown() override {
    TfrmRelatorioAnexo::setReceptorDeRelatorios({});
    DemoConectada::TearDown();
    mensagens_.reset();
  }

  // The context pins company, year 2010 and month "03"; indiceMes 2 goes with month 3 when January
  // counts as 0, and the period for March 2010 is dereferenced, so periodoDoMes must give a value
  // for it.
  ContextoAnexo contexto(int empresa) const {
    ContextoAnexo c;
    c.db = dm_->conexao();
    c.CODEMP = empresa;
    c.AnoATUAL = QStringLiteral("2010");
    c.MesRef = QStringLiteral("03");
    c.indiceMes = 2;
    c.periodo = *periodoDoMes(3, 2010);
    return c;
  }

  static QString nfkc(const char *t) { return u(t).normalized(QString::NormalizationForm_KC); }
  // The last report printed holds the line with every piece in order.
  bool temLinha(const QStringList &pedacos) const {
    if (impressos_.isEmpty())
      return false;
    // Only the last report is searched, and l.second is the text of one of its lines.
    for (const auto &l : impressos_.last().linhas) {
      qsizetype pos = 0;
      bool todos = true;
      // Each piece is searched from where the previous one ended, so the pieces must appear in the
      // given order without overlapping; in {"x", "01 - MATERIAL PERMANENTE", "x", "02 - MATERIAL
      // DE CONSUMO"} the second "x" must come after the first heading.
      for (const QString &p : pedacos) {
        pos = l.second.indexOf(p.normalized(QString::NormalizationForm_KC), pos);
        if (pos < 0) {
          todos = false;
          break;
        }
        // The search position moves by the length of the normalized piece, because it is the
        // normalized text that matched.
        pos += p.normalized(QString::NormalizationForm_KC).size();
      }
      if (todos)
        return true;
    }
    return false;
  }
  // Searches for one piece, in any line of the last report.
  bool temTexto(const char *t) const { return temLinha({u(t)}); }

  // Made fresh in each SetUp and released in TearDown; respostas holds the answers the next
  // questions receive.
  std::unique_ptr<test::RecordingPresenter> mensagens_;
  // The installation's "D" folder, where model 21 and model 17 keep their files.
  QString dados_;
  // One entry for each report printed since the last clear.
  QList<test::TextoPdf> impressos_;
};

} // namespace

// Each window, as the catalogue opens it for March 2010 of the town hall,
// prints its report with rows, totals and signers.
TEST_F(DemoAnexos, March2010PrintsEveryModelWithRowsAndSigners) {
  // Each case names the model as the catalogue knows it, builds its window, and lists texts that
  // must each be found within one line of the printed report.
  const struct {
    const char *modelo;
    std::function<TfrmRelatorioAnexo *(const ContextoAnexo &)> cria;
    QStringList textos;
  } casos[] = {
      {"MODELO 11", [](const ContextoAnexo &c) { return new TfrmModelo11(c); },
       {u("BENS PATRIMONIAS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2009"), u("Ambulância tipo A - remoção"),
        u("A TRANSPORTAR/TOTAL"), u("TOTAL GERAL"), u("Benedita O'Connor da Silva"), u("Raul Pompéia Neto"),
        u("Deliberação TCE-RJ Nº 200/96 - Modelo 11")}},
      {"MODELO 12", [](const ContextoAnexo &c) { return new TfrmModelo12(c); },
       {u("DEMONSTRATIVO DA MOVIMENTAÇÃO DE 01/01/2010 A 31/03/2010"), u("Móveis e Utensílios"), u("Veículos"),
        u("TOTAL GERAL"), u("Benedita O'Connor da Silva"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 12")}},
      {"MODELO 17", [](const ContextoAnexo &c) { return new TfrmModelo17(c); },
       {u("TERMO DE BAIXA DEFINITIVA"), u("Mês de Março de 2010"), u("Impressora laser monocromática"),
        u("Veículo utilitário 1.0 flex"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 17")}},
      {"MODELO 18", [](const ContextoAnexo &c) { return new TfrmModelo18(c); },
       {u("FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"), u("Reavaliação anual"), u("Aquisição - NF"),
        u("Reavaliação após montagem"),
        u("Deliberação TCE-RJ Nº 200/96 - Modelo 18")}},
      {"MODELO 20", [](const ContextoAnexo &c) { return new TfrmModelo20(c); },
       {u("BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS EM 31/03/2010"), u("Almoxarifado Central"),
        u("Papel A4"), u("Microcomputador completo"), u("A TRANSPORTAR/TOTAL"), u("Sebastião Lírio dos Anjos"), u("Conceição Aparecida Mendes"),
        u("Hélio Cardoso Valadares"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 20")}},
      {"MODELO 21",
       [](const ContextoAnexo &c) {
         // Model 21 refuses to print until a type is chosen, so its factory picks Material de
         // Consumo first.
         auto *w = new TfrmModelo21(c);
         w->rbConsumo->click();
         return w;
       },
       {u("DEMONSTRATIVO MENSAL DAS OPERAÇÕES"), u("01 - SALDO DO MÊS ANTERIOR"),
        u("Declaro que o estoque em 31/03/2010 de Material de Consumo, importa em R$"), u("Sebastião Lírio dos Anjos"),
        u("Conceição Aparecida Mendes"), u("Hélio Cardoso Valadares"), u("Deliberação TCE-RJ Nº 200/96 - Modelo 21")}},
  };
  for (const auto &c : casos) {
    // The model must also be reachable through the catalogue's opener under that name.
    EXPECT_NE(abridorDoAnexo(u(c.modelo)), nullptr) << c.modelo;
    // Cleared for each model, so the count of one below belongs to the window just printed.
    impressos_.clear();
    std::unique_ptr<TfrmRelatorioAnexo> w(c.cria(contexto(1)));
    // The unique_ptr owns the window, so deletion on close stays off; otherwise a close would
    // delete it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->REFERENCIA = QStringLiteral("03");
    EXPECT_TRUE(w->imprime()) << c.modelo;
    // ASSERT stops the whole loop at the first model that did not print exactly one report.
    ASSERT_EQ(impressos_.size(), 1) << c.modelo;
    for (const QString &t : c.textos)
      EXPECT_TRUE(temLinha({t})) << c.modelo << ": " << t.toStdString();
  }
  // A good month prints silently: any message shown during the loop fails the test.
  for (const Message &m : mensagens_->mensagens)
    ADD_FAILURE() << "message: " << m.text.toStdString();
}

// Model 21: nothing prints before a type is chosen; the choice works the
// figures out and writes the file; a corrected box moves the computed ones at
// once; the print shows the figures on screen, asking first whether to save
// those typed and not saved; "Salvar" keeps the correction in the file.
TEST_F(DemoAnexos, Model21EntrySaveAndPrintBeforeAndAfterSalvar) {
  // A stack window, so deletion on close stays off here as well.
  TfrmModelo21 w(contexto(1));
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  // Before a type is chosen, "Salvar" is disabled and printing is refused with a single message
  // that moves focus to the Consumo button.
  EXPECT_FALSE(w.btnSalvar->isEnabled());
  EXPECT_FALSE(w.imprime());
  EXPECT_TRUE(impressos_.isEmpty());
  ASSERT_EQ(mensagens_->mensagens.size(), 1);
  EXPECT_EQ(mensagens_->mensagens[0].text, u("Escolha um Tipo antes de Prosseguir!"));
  EXPECT_EQ(w.focusWidget(), w.rbConsumo);
  mensagens_->mensagens.clear();

  // Choosing a type works the figures out and writes the file; both must equal what
  // calculaModelo21 gives on its own for company 1, March 2010.
  w.rbAmbos->click();
  ASSERT_EQ(w.tipo(), TipoMaterial::Ambos);
  EXPECT_TRUE(w.btnSalvar->isEnabled());
  QString erro;
  const auto calculado = calculaModelo21(dm_->conexao(), {1, 2010, 3}, TipoMaterial::Ambos, &erro);
  ASSERT_TRUE(calculado.has_value()) << erro.toStdString();
  EXPECT_EQ(w.registro(), *calculado);
  // A non-zero stock makes the later check of stock plus 100 a real sum.
  EXPECT_FALSE(calculado->valoresEstoque.isZero());
  const QString arquivo = QDir(dados_).filePath(QStringLiteral("MODELO21_RJ.XML"));
  DataPacket p;
  ASSERT_TRUE(readDataPacket(arquivo, &p, &erro)) << erro.toStdString();
  EXPECT_EQ(registroDoPacote(p), calculado);
  EXPECT_DOUBLE_EQ(w.edValoresEstoque->value(), calculado->valoresEstoque.toDouble());

  // Doações counts as an entry: typing 100 raises the entries total and the stock by 100 each and
  // leaves the outflows at the computed sum.
  const double entradas = w.edSaldoEntradas->value();
  const double estoque = w.edValoresEstoque->value();
  w.edDoacoes->setValue(100.00);
  EXPECT_DOUBLE_EQ(w.edSaldoEntradas->value(), entradas + 100);
  EXPECT_DOUBLE_EQ(w.edValoresEstoque->value(), estoque + 100);
  EXPECT_DOUBLE_EQ(w.edSaldoSaidas->value(), calculado->somaSaidas.toDouble());

  // The stock after the correction, formatted as the report prints it; it is used again after each
  // later print.
  const QString depois = formataNumero(calculado->valoresEstoque + Decimal(100), kFormatoMoeda);
  // Gives an empty array when the file cannot be opened, so the comparison below still runs and
  // fails instead of crashing.
  const auto arquivoAtual = [&] {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray calculadoNoArquivo = arquivoAtual();
  // Printing figures typed and not saved asks first; "Não" prints them as
  // the boxes show them and leaves the file alone.
  mensagens_->mensagens.clear();
  // The queued "Não" answers the question asked before printing.
  mensagens_->respostas = {MessageAnswer::No};
  ASSERT_TRUE(w.imprime());
  ASSERT_EQ(mensagens_->mensagens.size(), 1);
  EXPECT_EQ(mensagens_->mensagens[0].text, TfrmModelo21::kPerguntaImprimir);
  // The question's default answer is "Não", so Enter prints without saving.
  EXPECT_EQ(mensagens_->mensagens[0].padrao, MessageAnswer::No);
  EXPECT_TRUE(temLinha({u("- Doações (2)"), u("R$ 100,00")}));
  EXPECT_TRUE(temLinha({u("06 - VALORES EM ESTOQUE EM 31/03/2010 (03 - 05)"), depois}));
  EXPECT_TRUE(temTexto("de Material de Consumo e de Material Permanente, importa em"));
  // With Ambos both type boxes print an "x", each before its own heading.
  EXPECT_TRUE(temLinha({u("x"), u("01 - MATERIAL PERMANENTE"), u("x"), u("02 - MATERIAL DE CONSUMO")}));
  // Answering "Não" leaves the file byte for byte as the type choice wrote it and the window still
  // marked as changed.
  EXPECT_EQ(arquivoAtual(), calculadoNoArquivo);
  EXPECT_TRUE(w.alterado());

  mensagens_->mensagens.clear();
  w.btnSalvar->click();
  ASSERT_EQ(mensagens_->mensagens.size(), 1);
  EXPECT_EQ(mensagens_->mensagens[0].text, u("Arquivo Gravado com Sucesso!"));
  ASSERT_TRUE(readDataPacket(arquivo, &p, &erro)) << erro.toStdString();
  const auto gravado = registroDoPacote(p);
  ASSERT_TRUE(gravado.has_value());
  EXPECT_EQ(gravado->doacoes, Decimal(100));
  EXPECT_EQ(gravado->somaEntradas, calculado->somaEntradas + Decimal(100));
  EXPECT_EQ(gravado->valoresEstoque, calculado->valoresEstoque + Decimal(100));
  // mid(3) drops the first three characters of the formatted amount, because the literal "importa
  // em R$ " already supplies them.
  EXPECT_TRUE(gravado->valorExtenso.contains(u("importa em R$ ") + depois.mid(3))) << gravado->valorExtenso.toStdString();

  // Saved: no question.
  mensagens_->mensagens.clear();
  // Right after "Salvar" the window holds no unsaved figures, so printing asks nothing and still
  // shows the saved correction.
  ASSERT_TRUE(w.imprime());
  EXPECT_TRUE(mensagens_->mensagens.isEmpty());
  EXPECT_TRUE(temLinha({u("- Doações (2)"), u("R$ 100,00")}));
  EXPECT_TRUE(temLinha({u("06 - VALORES EM ESTOQUE EM 31/03/2010 (03 - 05)"), depois}));

  // "Sim" saves the typed figures first, then prints them.
  w.edDoacoes->setValue(100.50);
  // "Sim" saves before printing, so two messages appear, the question and then the success notice,
  // and the window is no longer marked as changed.
  mensagens_->mensagens.clear();
  mensagens_->respostas = {MessageAnswer::Yes};
  ASSERT_TRUE(w.imprime());
  ASSERT_EQ(mensagens_->mensagens.size(), 2);
  EXPECT_EQ(mensagens_->mensagens[0].text, TfrmModelo21::kPerguntaImprimir);
  EXPECT_EQ(mensagens_->mensagens[1].text, u("Arquivo Gravado com Sucesso!"));
  EXPECT_FALSE(w.alterado());
  ASSERT_TRUE(readDataPacket(arquivo, &p, &erro)) << erro.toStdString();
  // The expected 100.50 comes from text as a Decimal, so the comparison is exact and not in
  // double.
  EXPECT_EQ(registroDoPacote(p)->doacoes, Decimal::fromText(QStringLiteral("100.50")).value());
  EXPECT_TRUE(temLinha({u("- Doações (2)"), u("R$ 100,50")}));
  EXPECT_TRUE(temLinha({u("06 - VALORES EM ESTOQUE EM 31/03/2010 (03 - 05)"),
                        formataNumero(calculado->valoresEstoque + *Decimal::fromText(QStringLiteral("100.50")),
                                      kFormatoMoeda)}));

  // A file the disk refuses: the reason is told and the file stays as it was.
  const QByteArray guardado = [&] {
    // A snapshot of the file as the "Sim" save left it, so the failed save below can be checked
    // against it.
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  mensagens_->mensagens.clear();
  {
    // The braces bound the EnvVar object to the one save that must fail, and the new figure is
    // typed inside them.
    test::EnvVar falha("TCERJ_FALHA_GRAVACAO", u("ENOSPC:") + QDir(dados_).absolutePath());
    w.edBaixas->setValue(1.00);
    w.btnSalvar->click();
  }
  ASSERT_EQ(mensagens_->mensagens.size(), 1);
  EXPECT_EQ(mensagens_->mensagens[0].icon, MessageIcon::Error);
  EXPECT_TRUE(mensagens_->mensagens[0].text.startsWith(u("Ocorreu um erro na gravação. Tente Novamente!")));
  // The message runs beyond its fixed opening, which shows that the reason for the failure is
  // appended.
  EXPECT_GT(mensagens_->mensagens[0].text.size(), 50) << "the reason is told";
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The failed save left the earlier contents untouched.
  EXPECT_EQ(f.readAll(), guardado);
}

// Figures typed and not saved are never dropped unasked: "&Voltar", Esc and
// the title bar's close ask, "Não" (Enter) keeps the window open with the
// figures, "Sim" closes it; the file stays as the last "Salvar" left it.
TEST_F(DemoAnexos, Model21AsksBeforeLeavingWithFiguresNotSaved) {
  const QString arquivo = QDir(dados_).filePath(QStringLiteral("MODELO21_RJ.XML"));
  // Returns an empty array when the file cannot be opened.
  const auto conteudo = [&] {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // Three ways out: the "&Voltar" button found by object name, the Esc key, and close() as the
  // title bar would call it.
  const QList<std::pair<const char *, std::function<void(TfrmModelo21 &)>>> saidas = {
      {"Voltar", [](TfrmModelo21 &w) { w.findChild<QPushButton *>(QStringLiteral("btnVoltar"))->click(); }},
      {"Esc", [](TfrmModelo21 &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"fechar", [](TfrmModelo21 &w) { w.close(); }},
  };
  for (const auto &[nome, sai] : saidas) {
    SCOPED_TRACE(nome);
    // Each exit gets a fresh window; SCOPED_TRACE names the exit in any failure.
    TfrmModelo21 w(contexto(1));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // Choosing Consumo writes the file and leaves nothing unsaved, so the snapshot holds what the
    // last save wrote.
    w.rbConsumo->click();
    ASSERT_EQ(w.tipo(), TipoMaterial::Consumo);
    ASSERT_FALSE(w.alterado());
    const QByteArray antes = conteudo();
    ASSERT_FALSE(antes.isEmpty());

    w.edDoacoes->setValue(250.00);
    mensagens_->mensagens.clear();
    // "Não" refuses to discard what was typed: the window stays open with 250 still in the box.
    mensagens_->respostas = {MessageAnswer::No};
    sai(w);
    ASSERT_EQ(mensagens_->mensagens.size(), 1);
    EXPECT_EQ(mensagens_->mensagens[0].icon, MessageIcon::Question);
    EXPECT_EQ(mensagens_->mensagens[0].text,
              u("Os valores alterados ainda não foram salvos.\n\nDescartar o que foi digitado?"));
    EXPECT_EQ(mensagens_->mensagens[0].padrao, MessageAnswer::No);
    EXPECT_TRUE(w.isVisible());
    EXPECT_DOUBLE_EQ(w.edDoacoes->value(), 250.00) << "the typed figure stays on screen";

    // Messages were not cleared, so the second question makes two; "Sim" closes the window and the
    // file keeps the snapshot.
    mensagens_->respostas = {MessageAnswer::Yes};
    sai(w);
    EXPECT_EQ(mensagens_->mensagens.size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(conteudo(), antes);
  }

  // Nothing typed since the file was written: no question.
  TfrmModelo21 w(contexto(1));
  // Leaving right after the type choice has nothing unsaved, so the window closes without asking.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.rbAmbos->click();
  mensagens_->mensagens.clear();
  w.findChild<QPushButton *>(QStringLiteral("btnVoltar"))->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(mensagens_->mensagens.isEmpty());
}

// Model 17's text is kept between openings; model 12's page option belongs to
// the analytic statement only.
TEST_F(DemoAnexos, Model17KeepsItsTextAndModel12ItsPageOptionForTheAnalyticOnly) {
  {
    // This window is destroyed at the closing brace, so the next one can only find the text in
    // what "Salvar" kept.
    TfrmModelo17 w(contexto(1));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(w.memTendoEmVista->toPlainText().isEmpty());
    w.memTendoEmVista->setPlainText(u("o laudo da comissão\nde inventário."));
    w.btnSalvar->click();
    ASSERT_EQ(mensagens_->mensagens.size(), 1);
    EXPECT_EQ(mensagens_->mensagens[0].text, u("Arquivo Salvo Com Sucesso!"));
    EXPECT_EQ(mensagens_->mensagens[0].caption, u("ATENÇÃO"));
  }
  TfrmModelo17 w(contexto(1));
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.memTendoEmVista->toPlainText(), u("o laudo da comissão\nde inventário."));
  w.REFERENCIA = QStringLiteral("03");
  ASSERT_TRUE(w.imprime());
  // The two memo lines print joined with nothing between "comissão" and "de".
  EXPECT_TRUE(temTexto("Tendo em vista: o laudo da comissãode inventário."));
  // Removing the kept text lets a later opening start with an empty memo, as the first check here
  // expects.
  QFile::remove(QDir(dados_).filePath(QStringLiteral("TCERJMODELO17.txt")));

  // The page option starts enabled, follows the statement choice, is disabled for the synthetic
  // one and enabled again for the analytic one.
  TfrmModelo12 m12(contexto(1));
  m12.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(m12.chNovaPagina->isEnabled());
  m12.rbSintetico->setChecked(true);
  EXPECT_FALSE(m12.chNovaPagina->isEnabled());
  m12.rbAnalitico->setChecked(true);
  EXPECT_TRUE(m12.chNovaPagina->isEnabled());
}
