// "Sequência de Importação" of the generation window: the list of the files
// in the output folder, after a run through the window.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/modal.h"

#include <functional>
#include <memory>

#include "generation/generation_run.h"
#include "generation/import_sequence.h"
#include "generation/ui/generation_window.h"
#include "generation/ui/import_sequence_window.h"
#include "support/generation_fixture.h"

using namespace tcerj;

using tcerj::test::quandoAbrir;

namespace {


// Looks up a child widget of type W by its object name; a missing child is recorded as a failure
// that names it, and the null pointer still goes back to the caller.
template <typename W> W *filho(QWidget &janela, const char *nome) {
  W *w = janela.findChild<W *>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

} // namespace

TEST(GenerationWindowSequence, ListsTheFilesTheRunWroteInTheOutputFolder) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  TfrmGeraArquivoTXT w(g.dm);
  w.resize(1000, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  // A run of the organ layout alone, typed into the window.
  QList<Layout> orgao;
  // Keeps only the layout that writes Orgao.txt, so the run writes a single court file.
  for (const Layout &l : layoutsDaGeracao())
    if (l.arquivo == QStringLiteral("Orgao.txt"))
      orgao << l;
  ASSERT_EQ(orgao.size(), 1);
  // The window generates from this list instead of its own, so the run writes only Orgao.txt.
  w.setLayouts(orgao);
  // test::controles turns the fixture's inputs into the text that each control shows, such as the
  // month item "NN - Nome".
  const test::Controles e = test::controles(g.entradas());
  auto *mes = filho<QComboBox>(w, "cboMes");
  mes->setCurrentIndex(mes->findText(e.cboMes));
  filho<QLineEdit>(w, "edNome")->setText(e.edNome);
  filho<QLineEdit>(w, "edCPF")->setText(e.edCPF);
  filho<QLineEdit>(w, "evDtInicio")->setText(e.evDtInicio);
  auto *ato = filho<QComboBox>(w, "cbAto");
  ato->setCurrentIndex(ato->findText(e.cbAto));
  filho<QLineEdit>(w, "edCaminho")->setText(e.edCaminho);
  filho<QLineEdit>(w, "edEmpresa")->setText(e.edEmpresa);
  filho<QLabel>(w, "lblNome")->setText(e.lblNome);
  filho<QLineEdit>(w, "edUnidade")->setText(e.edUnidade);
  // The tests check the result right after the click, so the whole run finishes while the click is
  // being handled.
  QTest::mouseClick(filho<QPushButton>(w, "btnGeraArq"), Qt::LeftButton);
  ASSERT_EQ(w.ultimoResultado(), ResultadoGeracao::Concluida);
  ASSERT_TRUE(QFile::exists(g.saida() + QStringLiteral("Orgao.txt")));
  // Another file of the month, named in another case.
  QFile outro(g.saida() + QStringLiteral("APREVREC.TXT"));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.close();

  QString texto, caminho;
  // The handler runs when the sequence window opens. It takes its text and path, then clicks
  // "btnVoltar" to close it, so the click on BtnImportar can return.
  quandoAbrir<TfrmSequenciaImportacao>([&](TfrmSequenciaImportacao *lista) {
    texto = lista->texto();
    caminho = lista->caminho();
    QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
  });
  auto *importar = filho<QPushButton>(w, "BtnImportar");
  ASSERT_TRUE(importar->isVisible());
  QTest::mouseClick(importar, Qt::LeftButton);

  EXPECT_EQ(caminho, e.edCaminho);
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  // Four heading lines, then two lines for each of the two files: 4 + 2 × 2 = 8, with the file
  // rows at indexes 4 and 6.
  ASSERT_EQ(linhas.size(), 4 + 2 * 2) << texto.toStdString();
  EXPECT_EQ(linhas[1], QStringLiteral("====================== ") + e.edCaminho);
  EXPECT_EQ(linhas[4], QStringLiteral("Orgao.txt          |Orçamento/Órgão"));
  EXPECT_EQ(linhas[6], QStringLiteral("AprevRec.txt       |Informes/exec. orçamentária/Atualizar Prev. Receita"));
  // The window shows exactly what textoListaImportacao builds for the same folder.
  EXPECT_EQ(texto, textoListaImportacao(e.edCaminho));
}
