/*
 * Tests for the report preview window and the wait window. Each test builds a small report from a
 * definition, a row table and the layout engine, then drives the preview through its child
 * widgets, which it finds by object name. The file dialog and the modal preview are handled by
 * callbacks given to quandoAbrir, and saved PDFs are checked through the text that textoDoPdf
 * pulls out of them. The long-report test also counts the temporary files the process holds open,
 * which only works on Linux through /proc/self/fd.
 */
#include <gtest/gtest.h>

#include "support/modal.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "reports/report_renderer.h"
#include "reports/ui/report_preview.h"
#include "platform/ui/wait_window.h"

using namespace tcerj;
using namespace tcerj::rpt;

namespace {

// Three pages of a small list, each page saying which it is.
ReportDefinition tresPaginas() {
  ReportDefinition d;
  d.name = QStringLiteral("Lista de teste");
  d.page.margins = QMarginsF(10, 10, 10, 10);
  d.pageHeader = ReportBand(10);
  // zeroPadded(2) is why page 3 reads "Pag. 03 de 03" in the saved PDF checked further down.
  d.pageHeader << pageNumber(0, 2, 100, 6, QStringLiteral("Pag. %1 de %2")).zeroPadded(2);
  d.detail = ReportBand(10);
  d.detail << field(0, 2, 100, 6, QStringLiteral("NOME"));
  return d;
}

ReportDocument documento() {
  // With 26 detail lines a page, 60 rows split as 26 + 26 + 8.
  ReportRowTable t({QStringLiteral("NOME")});
  for (int i = 1; i <= 60; ++i) // 26 lines a page: 3 pages
    t.add({QStringLiteral("linha%1").arg(i)});
  return ReportEngine::layout(tresPaginas(), t);
}

using test::quandoAbrir;
using test::textoDoPdf;

int larguraDaImagem(const ReportPreview &w) {
  const QLabel *l = w.findChild<QLabel *>(QStringLiteral("lblPagina"));
  // A missing label gives -1, so the size checks fail instead of dereferencing null.
  return l ? l->pixmap().width() : -1;
}

TEST(ReportPreviewWindow, OpensMaximisedAtFullSizeAndPagesThrough) {
  ReportPreview w(documento());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(w.findChild<QComboBox *>(QStringLiteral("cboZoom"))->currentText(), QStringLiteral("100 %"));
  // At 100 % an A4 page is 210 mm wide on the screen.
  EXPECT_NEAR(larguraDaImagem(w), 210 / 25.4 * w.logicalDpiX(), 2);
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTotal"))->text(), QStringLiteral("de 3"));

  auto *proxima = w.findChild<QToolButton *>(QStringLiteral("btnProxima"));
  auto *anterior = w.findChild<QToolButton *>(QStringLiteral("btnAnterior"));
  auto *ultima = w.findChild<QToolButton *>(QStringLiteral("btnUltima"));
  auto *spn = w.findChild<QSpinBox *>(QStringLiteral("spnPagina"));
  // On the first page there is nothing before it, so the previous button starts disabled.
  EXPECT_FALSE(anterior->isEnabled());
  const QImage pagina1 = w.findChild<QLabel *>(QStringLiteral("lblPagina"))->pixmap().toImage();
  QTest::mouseClick(proxima, Qt::LeftButton);
  EXPECT_EQ(w.currentPage(), 1);
  EXPECT_EQ(spn->value(), 2);
  // Comparing the rendered images shows the label was redrawn, not just that the counter moved.
  EXPECT_NE(w.findChild<QLabel *>(QStringLiteral("lblPagina"))->pixmap().toImage(), pagina1)
      << "another page is drawn";
  QTest::mouseClick(ultima, Qt::LeftButton);
  EXPECT_EQ(w.currentPage(), 2);
  EXPECT_FALSE(proxima->isEnabled());
  QTest::mouseClick(proxima, Qt::LeftButton); // disabled: stays
  EXPECT_EQ(w.currentPage(), 2);
  // The spin box counts from 1 while currentPage counts from 0, so value 1 means page index 0.
  spn->setValue(1);
  EXPECT_EQ(w.currentPage(), 0);
  QTest::keyClick(&w, Qt::Key_PageDown);
  EXPECT_EQ(w.currentPage(), 1);
}

TEST(ReportPreviewWindow, ZoomChangesTheDrawnSize) {
  PreviewOptions o;
  o.maximized = false;
  o.zoom = PreviewOptions::Zoom::PageWidth;
  ReportPreview w(documento(), o);
  w.resize(700, 500);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
  auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("scrPagina"));
  // The viewport width is read once here and reused after the resize, so the later check compares
  // against the old, narrower width.
  const int viewport = scroll->viewport()->width();
  EXPECT_LE(larguraDaImagem(w), viewport);
  // Page-width zoom must fit inside the viewport yet take more than 80 % of it.
  EXPECT_GT(larguraDaImagem(w), viewport * 8 / 10) << "page width fills the window's width";
  w.resize(900, 500);
  QCoreApplication::processEvents();
  EXPECT_GT(larguraDaImagem(w), viewport) << "and follows it when the window grows";

  auto *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZoom"));
  const int i50 = zoom->findText(QStringLiteral("50 %"));
  const int i200 = zoom->findText(QStringLiteral("200 %"));
  ASSERT_GE(i50, 0);
  zoom->setCurrentIndex(i50);
  // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal is
  // emitted by hand to act as the user would.
  Q_EMIT zoom->activated(i50);
  const int meia = larguraDaImagem(w);
  zoom->setCurrentIndex(i200);
  Q_EMIT zoom->activated(i200);
  // 200 % is four times 50 %; the 8 px slack absorbs rounding of the scaled pixmaps.
  EXPECT_NEAR(larguraDaImagem(w), 4 * meia, 8);
}

TEST(ReportPreviewWindow, SaveProposesPdfAndWritesTheReport) {
  QTemporaryDir pasta;
  const QString destino = pasta.filePath(QStringLiteral("salvo")); // no suffix typed
  ReportPreview w(documento());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QStringList filtros;
  QString proposto;
  quandoAbrir<QFileDialog>([&](QFileDialog *d) {
    filtros = d->nameFilters();
    // The proposed path is the dialog's first selected file, expected to end in the report name
    // plus ".pdf".
    proposto = d->selectedFiles().value(0);
    // As a user does: go to the folder, then type the name in the name box
    // (selectFile leaves a focused name box alone).
    d->setDirectory(pasta.path());
    auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nome, nullptr);
    nome->setText(QFileInfo(destino).fileName());
    static_cast<QDialog *>(d)->accept(); // the file dialog's own accept, as its Save button does
  });
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
  ASSERT_FALSE(filtros.isEmpty());
  EXPECT_TRUE(filtros.first().contains(QStringLiteral("*.pdf")));
  EXPECT_TRUE(proposto.endsWith(QStringLiteral("Lista de teste.pdf"))) << proposto.toStdString();
  // The name was typed without a suffix, so the test expects the file at destino with ".pdf"
  // added.
  const QString texto = textoDoPdf(destino + QStringLiteral(".pdf"));
  // The test expects one form feed in the extracted text for each page.
  EXPECT_EQ(texto.count(QLatin1Char('\f')), 3);
  EXPECT_TRUE(texto.contains(QStringLiteral("Pag. 03 de 03")));
  EXPECT_TRUE(texto.contains(QStringLiteral("linha60")));
}

// A list long enough for its pages to leave memory for a temporary file: the
// preview still has every page as it was laid out, in order, each text as it
// was given (in and out of Latin-1), and the file goes with the document.
TEST(ReportPreviewWindow, LongReportShowsEveryPageAsLaidOutFromItsTemporaryFile) {
  // The pages go to a file of the temporary folder, unnamed where the system
  // allows it: counted among the files the process holds open.
  const auto temporariosAbertos = [] {
    int n = 0;
    // The canonical path is compared because the temp folder may itself be a symlink, and
    // /proc/self/fd links resolve to real paths.
    const QString pasta = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
    for (const QFileInfo &f : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
      n += f.symLinkTarget().startsWith(pasta);
    return n;
  };
  const int abertosAntes = temporariosAbertos();
  constexpr int kLinhas = 3000;
  // Ceiling division: (3000 + 25) / 26 = 116 pages, the last holding 3000 − 115 × 26 = 10 lines.
  constexpr int kPaginas = (kLinhas + 25) / 26; // 26 lines a page
  const auto texto = [](int i) {
    return QStringLiteral("linha%1 %2 %3")
        .arg(i)
        .arg(QString(150, QLatin1Char('x')), i % 2 ? QStringLiteral("ação") : QStringLiteral("€ œ"));
  };
  ReportRowTable t({QStringLiteral("NOME")});
  for (int i = 1; i <= kLinhas; ++i)
    t.add({texto(i)});
  {
    ReportPreview w(ReportEngine::layout(tresPaginas(), t));
    const ReportDocument &doc = w.document();
    ASSERT_EQ(doc.pageCount(), kPaginas);
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTotal"))->text(), QStringLiteral("de %1").arg(kPaginas));
#ifdef Q_OS_LINUX
    // Exactly one new temporary file is expected while the document is alive.
    EXPECT_EQ(temporariosAbertos(), abertosAntes + 1) << "3000 lines are more than the pages kept in memory";
#endif
    // Read from the last page back and then forward: each page's header says
    // which page it is and its lines follow on from the page before.
    const auto confere = [&](int p) {
      const QVector<PlacedBand> pagina = doc.page(p);
      ASSERT_FALSE(pagina.isEmpty()) << p;
      EXPECT_TRUE(pagina.first().texts.value(0).startsWith(
          QStringLiteral("Pag. %1 de").arg(p + 1, 2, 10, QLatin1Char('0'))))
          << p << pagina.first().texts.value(0).toStdString();
      QStringList linhas;
      // Index 0 is the page header band, so detail lines start at 1.
      for (int k = 1; k < pagina.size(); ++k)
        linhas << pagina[k].texts.value(0);
      QStringList esperadas;
      // For the last page, p = 115, this runs i from 2991 to qMin(3000, 3016) = 3000.
      for (int i = p * 26 + 1; i <= qMin(kLinhas, (p + 1) * 26); ++i)
        esperadas << texto(i);
      EXPECT_EQ(linhas, esperadas) << "page " << p + 1;
    };
    // Reading backward and then forward asks for the pages out of order as well as in order, and
    // both passes must give the same content.
    for (int p = kPaginas - 1; p >= 0; --p)
      confere(p);
    for (int p = 0; p < kPaginas; ++p)
      confere(p);

    // The window draws them: the last page is not the first.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage primeira = w.findChild<QLabel *>(QStringLiteral("lblPagina"))->pixmap().toImage();
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("btnUltima")), Qt::LeftButton);
    EXPECT_EQ(w.currentPage(), kPaginas - 1);
    EXPECT_NE(w.findChild<QLabel *>(QStringLiteral("lblPagina"))->pixmap().toImage(), primeira);

    // Saved from the preview, the file holds the last line and the count.
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(w.saveTo(destino));
    const QString pdf = textoDoPdf(destino);
    EXPECT_EQ(pdf.count(QLatin1Char('\f')), kPaginas);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pag. %1 de %1").arg(kPaginas)));
    // The trailing \s requires whitespace after the number, so only the whole line number 3000
    // matches.
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("linha%1\\s").arg(kLinhas))));
  }
#ifdef Q_OS_LINUX
  EXPECT_EQ(temporariosAbertos(), abertosAntes) << "the temporary file goes with the document";
#endif
}

TEST(ReportPreviewWindow, HelperShowsTheReportModallyAndReturnsOnClose) {
  ReportRowTable t({QStringLiteral("NOME")});
  t.add({"um"});
  PreviewOptions o;
  o.waitWindow = true;
  bool vista = false;
  int paginas = 0;
  bool maximizada = false;
  quandoAbrir<ReportPreview>([&](ReportPreview *p) {
    vista = true;
    paginas = p->document().pageCount();
    maximizada = p->windowState() & Qt::WindowMaximized;
    QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
  });
  // This returns only after the callback has clicked btnFechar; the callback records page count
  // and window state while the window is open.
  mostraRelatorio(tresPaginas(), t, o);
  EXPECT_TRUE(vista);
  EXPECT_EQ(paginas, 1);
  // No maximized flag was set in the options, so the helper is expected to open the preview
  // maximized.
  EXPECT_TRUE(maximizada);
  // Once the helper returns, no top-level WaitWindow may still be visible.
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<WaitWindow *>(w) && w->isVisible()) << "the wait window is gone";
}

TEST(WaitWindowTest, BorderlessTranslucentCentredWithAPercentageBar) {
  WaitWindow w;
  w.mostra();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  // An opacity of 220/255, about 0.863, is compared as a whole byte to avoid floating-point
  // equality.
  EXPECT_EQ(qRound(w.windowOpacity() * 255), 220);
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblAguarde"))->text(), QStringLiteral("Aguarde..."));
  const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
  // The window's centre must lie within 2 px (Manhattan distance) of the centre of the screen's
  // available area.
  EXPECT_LE((w.frameGeometry().center() - tela.center()).manhattanLength(), 2);
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("pbProgresso"));
  ASSERT_NE(barra, nullptr);
  w.setPercent(42);
  EXPECT_EQ(barra->value(), 42);
  EXPECT_EQ(barra->text(), QStringLiteral("42%"));
  // Values above 100 are clamped, so 150 shows as 100.
  w.setPercent(150);
  EXPECT_EQ(barra->value(), 100);
}

TEST(WaitWindowTest, ReportLayoutFeedsTheBarUpToTheEnd) {
  WaitScope aguarde;
  QVector<int> vistos;
  ReportRowTable t({QStringLiteral("NOME")});
  for (int i = 0; i < 10; ++i)
    t.add({QStringLiteral("n%1").arg(i)});
  // The test expects one progress call per row: ten rows give 10, 20, … 100, never decreasing.
  ReportEngine::layout(tresPaginas(), t, [&](int p) {
    aguarde.window().setPercent(p);
    vistos << aguarde.window().percent();
  });
  ASSERT_EQ(vistos.size(), 10);
  EXPECT_EQ(vistos.first(), 10);
  EXPECT_EQ(vistos.last(), 100);
  EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
}

} // namespace
