// The program speaks Brazilian Portuguese on a machine of any locale: Qt's own
// dialogs (the report's save dialog, the folder picker) and the Brazilian
// forms of numbers and amounts.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "generation/ui/generation_window.h"
#include "platform/localization.h"
#include "reports/report_definition.h"
#include "reports/report_formats.h"
#include "reports/report_renderer.h"
#include "reports/ui/report_preview.h"
#include "support/generation_fixture.h"
#include "support/modal.h"
#include "support/pdf_text.h"

using namespace tcerj;
using namespace tcerj::rpt;

namespace {

// Every text a dialog shows on its buttons and labels.
QStringList textos(QWidget *w) {
  QStringList t;
  for (auto *b : w->findChildren<QAbstractButton *>())
    t << b->text();
  for (auto *l : w->findChildren<QLabel *>())
    t << l->text();
  return t;
}

ReportDocument umaLinha(const QString &mascara) {
  ReportDefinition d;
  d.name = QStringLiteral("Valores");
  d.detail = ReportBand(10);
  d.detail << field(0, 2, 100, 6, QStringLiteral("VALOR")).format(mascara);
  ReportRowTable t({QStringLiteral("VALOR")});
  t.add({1234.56});
  return ReportEngine::layout(d, t);
}

class Portugues : public ::testing::Test {
protected:
  void SetUp() override {
    // The machine's own locale is not Brazilian.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(instalaPortugues(*qApp)) << "Qt's pt_BR translations were not found";
  }
};

} // namespace

TEST_F(Portugues, NumbersDatesAndAmountsTakeTheBrazilianForm) {
  EXPECT_EQ(QLocale().toString(1234.56, 'f', 2), QStringLiteral("1.234,56"));
  EXPECT_EQ(QLocale().toString(QDate(2010, 3, 31), QLocale::ShortFormat), QStringLiteral("31/03/2010"));
  // An amount in a report, read back from the PDF.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("valores.pdf"));
  ASSERT_TRUE(umaLinha(kFormatoMoeda).writePdf(arquivo));
  EXPECT_TRUE(test::textoDoPdf(arquivo).contains(QStringLiteral("R$ 1.234,56")))
      << test::textoDoPdf(arquivo).toStdString();
}

TEST_F(Portugues, TheReportSaveDialogSpeaksPortuguese) {
  ReportPreview w(umaLinha(kFormatoValor));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QStringList vistos;
  test::quandoAbrir<QFileDialog>([&](QFileDialog *d) {
    vistos = textos(d);
    d->reject();
  });
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
  const QString tudo = vistos.join(QLatin1Char('|'));
  EXPECT_TRUE(tudo.contains(QStringLiteral("Cancelar"))) << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(QStringLiteral("Cancel|")) || tudo.endsWith(QStringLiteral("Cancel")))
      << tudo.toStdString();
}

TEST_F(Portugues, TheFolderPickerSpeaksPortuguese) {
  test::InstalacaoGeracao g;
  TfrmGeraArquivoTXT w(g.dm);
  w.resize(1000, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QStringList vistos;
  test::quandoAbrir<QFileDialog>([&](QFileDialog *d) {
    vistos = textos(d);
    d->reject();
  });
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnAbrir")), Qt::LeftButton);
  const QString tudo = vistos.join(QLatin1Char('|'));
  EXPECT_TRUE(tudo.contains(QStringLiteral("Cancelar"))) << tudo.toStdString();
}

// The desktop's file dialog would speak the desktop's language: the
// program's are Qt's, and they name a folder and a date in Portuguese.
TEST_F(Portugues, FileDialogsAreQtsOwnAndNameFoldersInPortuguese) {
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
  QTemporaryDir pasta;
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(pasta.path())), QStringLiteral("Pasta"));
}
