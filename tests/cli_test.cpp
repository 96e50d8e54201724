#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/generation_fixture.h"

using namespace tcerj;

namespace {

struct Resultado {
  int saida;
  QStringList linhas;
  QString erros;
};

// The embedded engine gives the file to one process at a time: the fixture
// lets go of it before the program runs.
Resultado gerar(const QStringList &args, test::InstalacaoGeracao *g = nullptr) {
  if (g)
    g->dm.desconecta();
  QProcess p;
  p.start(QStringLiteral(TCERJ_GERAR), args);
  EXPECT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  return {p.exitCode(), out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList argumentos(const test::InstalacaoGeracao &g) {
  return {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--entidade"), QStringLiteral("1"),
          QStringLiteral("--saida"), g.saida(), QStringLiteral("--nome"), QStringLiteral("Ana"),
          QStringLiteral("--cpf"), QStringLiteral("111.444.777-35"),
          QStringLiteral("--inicio-mandato"), QStringLiteral("01/01/2009")};
}

} // namespace

TEST(Cli, WritesTheFilesAndReportsOneLinePerLayout) {
  test::InstalacaoGeracao g;
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  const Resultado r = gerar(argumentos(g), &g);
  EXPECT_EQ(r.saida, 0) << r.erros.toStdString();
  const int n = layoutsDaGeracao().size();
  ASSERT_EQ(r.linhas.size(), n + 2); // then the end message, on two lines
  EXPECT_EQ(r.linhas.first(), QStringLiteral("AdCont.txt\tNenhuma Informação Encontrada"));
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("Orgao.txt\tGerado com Sucesso\t1\t0,09 Kb")));
  EXPECT_EQ(r.linhas[n], QStringLiteral("Operação Concluida com Sucesso!"));
  EXPECT_EQ(r.linhas[n + 1], QStringLiteral("Arquivos Gerados em: ") + g.saida());
  // Without --unidade the unit is the entity's own court code.
  EXPECT_TRUE(g.arquivo(QStringLiteral("Orgao.txt")).startsWith("20109123"));
}

TEST(Cli, RefusedInputsAndAnUnreachableDatabase) {
  test::InstalacaoGeracao g;
  struct Caso {
    const char *nome;
    QStringList trocar; // option, value
    const char *mensagem;
  } casos[] = {
      {"month out of range", {QStringLiteral("--mes"), QStringLiteral("13")}, "Escolha o Mês de Referência!"},
      {"entity not a number", {QStringLiteral("--entidade"), QStringLiteral("1;DROP")}, "Escolha uma Entidade Contábil!"},
      {"no CPF", {QStringLiteral("--cpf"), QString()}, "CPF do Responsável"},
  };
  for (const Caso &c : casos) {
    QStringList args = argumentos(g);
    args[args.indexOf(c.trocar[0]) + 1] = c.trocar[1];
    const Resultado r = gerar(args, &g);
    EXPECT_EQ(r.saida, 2) << c.nome;
    EXPECT_TRUE(r.linhas.isEmpty()) << c.nome;
    EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << c.nome << r.erros.toStdString();
  }
  QFile::remove(g.inst.kvorIni());
  const Resultado r = gerar(argumentos(g), &g);
  EXPECT_EQ(r.saida, 3);
  EXPECT_TRUE(r.erros.contains(QStringLiteral("Base de Dados do sistema não encontrada")));
}

TEST(Cli, HelpIsInPortuguese) {
  const Resultado r = gerar({QStringLiteral("--help")});
  EXPECT_EQ(r.saida, 0);
  EXPECT_TRUE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Códigos de saída")));
}
