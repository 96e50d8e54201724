#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/generation_fixture.h"
#include "support/input_cases.h"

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
  QStringList faltando;
  for (const EntradaRegistro &e : registroDeLayouts())
    if (!e.layout)
      faltando << e.arquivo;
  EXPECT_EQ(r.saida, faltando.isEmpty() ? 0 : 5) << r.erros.toStdString();
  EXPECT_EQ(r.linhas.first(), QStringLiteral("AdCont.txt\tNenhuma Informação Encontrada"));
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("Orgao.txt\tGerado com Sucesso\t1\t0,09 Kb")));
  for (const QString &f : faltando)
    EXPECT_TRUE(r.linhas.contains(f + QStringLiteral("\tNão Gerado"))) << f.toStdString();
  if (faltando.isEmpty()) {
    EXPECT_EQ(r.linhas.value(r.linhas.size() - 2), QStringLiteral("Operação Concluida com Sucesso!"));
    EXPECT_EQ(r.linhas.last(), QStringLiteral("Arquivos Gerados em: ") + g.saida());
  } else {
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Arquivos não gerados nesta versão: ") + faltando.join(QStringLiteral(", "))));
    EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Sucesso!")));
  }
  // Without --unidade the unit is the entity's own court code.
  EXPECT_TRUE(g.arquivo(QStringLiteral("Orgao.txt")).startsWith("20109123"));
}

TEST(Cli, RefusedInputsAndAnUnreachableDatabase) {
  test::InstalacaoGeracao g;
  for (const test::CasoEntrada &c : test::casosDeEntrada()) {
    QStringList args = argumentos(g);
    const int i = args.indexOf(c.opcao);
    if (i >= 0)
      args[i + 1] = c.valor;
    else
      args << c.opcao << c.valor;
    const Resultado r = gerar(args, &g);
    EXPECT_EQ(r.saida, 2) << c.nome;
    EXPECT_TRUE(r.linhas.isEmpty()) << c.nome;
    EXPECT_TRUE(r.erros.startsWith(c.inicioMensagem)) << c.nome << ": " << r.erros.toStdString();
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
