// The register of signers keeps the values it read: a record edited in one
// field and saved, or saved without a change, leaves every other value of
// RESPONSAVEIS as stored (blanks only, trailing blanks, empty texts, NULL).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

#include "responsible/ui/responsible_register_window.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

using namespace tcerj;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

class ValoresDoRegistro : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dm.conecta());
    executa(u("INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES (2010, 'MUNICÍPIO', 1)"));
    executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP, CPF, RG, "
              "BAIRRO) VALUES (1, 1, 'MÁRCIA  ', 'Contadora ', '10.234-5', 'ELABORADO', 'CONTADOR ', '   ', '', "
              "' Centro')"));
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP, EMAIL) "
              "VALUES (1, 2, 'JOAQUIM', '  Secretário', '   ', 'CONFERIDO', 'SECRETÁRIO DE FINANÇAS', '')"));
  }
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // Every column of every row, "COLUNA=[valor]" or "COLUNA=-" for NULL.
  QStringList banco() {
    QSqlQuery q(dm.conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM RESPONSAVEIS ORDER BY CODIGO"))) << q.lastError().text().toStdString();
    const QSqlRecord campos = q.record();
    QStringList r;
    while (q.next()) {
      QStringList l;
      for (int i = 0; i < campos.count(); ++i)
        l << campos.fieldName(i) + (q.value(i).isNull() ? QStringLiteral("=-") : "=[" + q.value(i).toString() + "]");
      r << l.join(' ');
    }
    return r;
  }

  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

TEST_F(ValoresDoRegistro, OkWritesOnlyTheFieldTypedAndLeavesEveryOtherValueAsStored) {
  const QStringList antes = banco();
  ASSERT_EQ(antes.size(), 2);
  {
    TFrmCadResponsaveis w(dm);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto clica = [&w](const char *nome) {
      QTest::mouseClick(w.findChild<QPushButton *>(QString::fromLatin1(nome)), Qt::LeftButton);
    };
    auto *nome = w.findChild<QLineEdit *>(QStringLiteral("edNome"));
    auto *matricula = w.findChild<QLineEdit *>(QStringLiteral("edMatricula"));

    // The first record: its name shown with its blanks; only the registration typed.
    clica("btnPrimeiro");
    EXPECT_EQ(nome->text(), u("MÁRCIA  "));
    clica("btnAlterar");
    matricula->setFocus();
    matricula->selectAll();
    QTest::keyClicks(matricula, QStringLiteral("99"));
    clica("btnOk");
    // The second: "&Alterar" and "&Ok" without a change.
    clica("btnProximo");
    EXPECT_EQ(matricula->text(), QStringLiteral("   "));
    clica("btnAlterar");
    clica("btnOk");
  }
  QStringList esperado = antes;
  esperado[0].replace(QStringLiteral("MATRICULA=[10.234-5]"), QStringLiteral("MATRICULA=[99]"));
  EXPECT_EQ(banco().join('\n').toStdString(), esperado.join('\n').toStdString());
  QStringList textos;
  for (const Message &m : mensagens.mensagens)
    if (m.icon == MessageIcon::Error || m.icon == MessageIcon::Warning)
      textos << m.text;
  EXPECT_TRUE(textos.isEmpty()) << textos.join('|').toStdString();
}

} // namespace
