/*
 * Drives the interim window through the data module in two cases. With an installation whose
 * database holds one CADCLI row, loading succeeds and the labels show that row's exercise and
 * municipality. When carrega is expected to fail, the recording presenter must receive exactly one
 * message, captioned as a database error.
 */
#include <QLabel>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "shell/data_module.h"
#include "shell/ui/interim_window.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

using namespace tcerj;

TEST(InterimWindow, ShowsTheExerciseAndTheMunicipalityOfTheInstallation) {
  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  // The inserted row supplies both values the window must show: MEXER gives the exercise label's
  // number and CLNT1 the municipality label's text.
  QSqlQuery(dm.conexao()).exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'São Fidélis')"));

  JanelaProvisoria janela(dm);
  ASSERT_TRUE(janela.carrega());
  janela.show();
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("TCE-RJ"));
  EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblExercicio"))->text(), QStringLiteral("Exercício: 2010"));
  EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblMunicipio"))->text(), QStringLiteral("São Fidélis"));
}

TEST(InterimWindow, RefusesToLoadWhenTheDatabaseIsMissing) {
  test::Instalacao inst(false);
  test::RecordingPresenter mensagens;
  Tdm dm;
  JanelaProvisoria janela(dm);
  EXPECT_FALSE(janela.carrega());
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].caption, QStringLiteral("Erro na Base de Dados"));
}
