// "Conferir Arquivos": the demo's own sets pass the check; each kind of damage
// is found and named by file, line and field; a run whose file breaks its
// layout's declaration ends saying that the fault is the program's.
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "formatting/field_rules.h"
#include "generation/check/check_report.h"
#include "generation/check/court_file_check.h"
#include "generation/generation_run.h"
#include "generation/layouts/layout_registry.h"
#include "reports/report_renderer.h"
#include "support/demo_fixture.h"
#include "support/generation_fixture.h"
#include "support/pdf_text.h"

using namespace tcerj;

namespace {

QByteArray le(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString &caminho, const QByteArray &bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
  f.write(bytes);
}

void copiaPasta(const QString &de, const QString &para) {
  QDir().mkpath(para);
  for (const QString &nome : QDir(de).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(de + QLatin1Char('/') + nome, para + QLatin1Char('/') + nome));
}

// Where a field of a file's layout lies in its lines: the first field of the
// kind, from the layout's own declaration in the exercise.
struct Posicao {
  int campo = 0; // from 1
  int inicio = 0;
  int largura = 0;
};
Posicao campoDoTipo(const QString &arquivo, FieldKind tipo, int exercicio = 2010) {
  EntradasGeracao e;
  e.mes = 3;
  e.unidade = QStringLiteral("1");
  const ContextoGeracao ctx = contextoDe(QSqlDatabase(), e, exercicio);
  for (const EntradaRegistro &r : registroDeLayouts()) {
    if (r.arquivo != arquivo || !r.layout)
      continue;
    int inicio = 0, i = 0;
    for (const Field &f : camposDoLayout(*r.layout, ctx)) {
      ++i;
      if (f.tipo == tipo)
        return {i, inicio, f.largura};
      inicio += f.largura;
    }
  }
  ADD_FAILURE() << arquivo.toStdString() << " has no field of kind " << int(tipo);
  return {};
}

// Changes the bytes of line `linha` (from 1, CR LF not counted) of a file.
void mudaLinha(const QString &caminho, int linha, const std::function<void(QByteArray &)> &muda) {
  QList<QByteArray> linhas = le(caminho).split('\n');
  ASSERT_GT(linhas.size(), linha) << caminho.toStdString();
  QByteArray &l = linhas[linha - 1];
  l.chop(1); // CR
  muda(l);
  l.append('\r');
  grava(caminho, linhas.join('\n'));
}
void mudaTodas(const QString &caminho, const std::function<void(QByteArray &)> &muda) {
  QList<QByteArray> linhas = le(caminho).split('\n');
  for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
    linhas[i].chop(1);
    muda(linhas[i]);
    linhas[i].append('\r');
  }
  grava(caminho, linhas.join('\n'));
}

class Conferencia : public test::DemoConectada {
protected:
  // The demo's set of a month and exercise, written once per suite by the
  // run as the window starts it.
  QString conjunto(int mes, int exercicio) {
    const QString pasta = pasta_->filePath(QStringLiteral("conjunto-%1-%2").arg(mes).arg(exercicio));
    if (QDir(pasta).exists())
      return pasta;
    ErrorLog log;
    test::ObservadorTeste obs;
    GenerationRun run(dm_->conexao(), log, obs);
    EntradasGeracao e = entradas(mes);
    e.caminho = pasta + QLatin1Char('/');
    QDir().mkpath(pasta);
    const FimGeracao fim = run.executa(e, exercicio);
    EXPECT_TRUE(fim.resultado == ResultadoGeracao::Concluida || fim.resultado == ResultadoGeracao::ConcluidaComErros)
        << int(fim.resultado) << ": " << fim.mensagem.text.toStdString();
    // Every run checked its own set.
    EXPECT_TRUE(fim.conferencia && fim.conferencia->limpo() && !fim.conferencia->arquivos.isEmpty());
    return pasta;
  }
  EntradasGeracao entradas(int mes) {
    EntradasGeracao e;
    e.mes = mes;
    e.nome = QStringLiteral("DEMONSTRACAO");
    e.cpf = QStringLiteral("11144477735");
    e.inicioMandato = QDate(2009, 1, 1);
    e.empresa = 1;
    const QSqlRecord empresa = dm_->cdsEmpresa(1);
    e.nomeEmpresa = empresa.value(QStringLiteral("NOME")).toString();
    e.unidade = empresa.value(QStringLiteral("CODAUDESP")).toString();
    return e;
  }
  ParametrosConferencia parametros(int mes = 3, int exercicio = 2010) {
    return parametrosDaConferencia(entradas(mes), exercicio);
  }
};

// The faults of the files, leaving out the codes that the court's tables
// reject (the demo's data carries some on purpose; the run logs them too).
QList<AchadoConferencia> defeitos(const ResultadoConferencia &r) {
  QList<AchadoConferencia> d;
  for (const AchadoConferencia &a : r.achados)
    if (!a.erroDeDado)
      d << a;
  return d;
}

std::string lista(const ResultadoConferencia &r) {
  QStringList t;
  for (const AchadoConferencia &a : r.achados)
    t << a.texto();
  return (t + r.resumo()).join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The demo's own sets, as the run writes them, are what the check expects:
// March 2010 and March of an exercise before the carried-over file.
TEST_F(Conferencia, TheDemosOwnSetsPass) {
  for (const int exercicio : {2010, 2008}) {
    SCOPED_TRACE(exercicio);
    const QString pasta = conjunto(3, exercicio);
    const ResultadoConferencia r = confereArquivos(pasta, parametros(3, exercicio));
    EXPECT_TRUE(r.limpo()) << lista(r);
    EXPECT_FALSE(r.misturaPeriodos());
    EXPECT_FALSE(r.misturaUnidades());
    EXPECT_EQ(r.arquivos.size(), QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files).size());
    EXPECT_GT(r.linhas, 100);
    EXPECT_EQ(r.unidades, QStringList{FORMATA_NUMERO(entradas(3).unidade, 4).trimmed()});
    EXPECT_EQ(r.periodos, QStringList{QStringLiteral("03/%1").arg(exercicio)});
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(QLatin1Char('\n')).toStdString();
    // The codes the demo spoils on purpose are listed as the data's errors,
    // in the files whose layouts check codes against the court's tables.
    EXPECT_GT(r.errosDeDados(), 0);
    const QStringList comCodigos = {QStringLiteral("EspDesp.txt"), QStringLiteral("EspRec.txt"),
                                    QStringLiteral("PrevRec.txt"), QStringLiteral("RecLanc.txt")};
    for (const AchadoConferencia &a : r.achados)
      EXPECT_TRUE(comCodigos.contains(a.arquivo)) << a.texto().toStdString();
  }
}

// Each damage of a copy of the March set is found where it was made, and
// nothing else is: file, line, field and what is wrong.
TEST_F(Conferencia, EachDamageIsNamedByFileLineAndField) {
  const QString marco = conjunto(3, 2010);
  const QString fevereiro = conjunto(2, 2010);
  const QString de2008 = conjunto(3, 2008);
  const QString empenho = QStringLiteral("Empenho.txt");
  const Posicao valor = campoDoTipo(empenho, FieldKind::Amount);
  const Posicao data = campoDoTipo(empenho, FieldKind::Date);
  const Posicao unidade = campoDoTipo(empenho, FieldKind::Unit);
  const Posicao periodo = campoDoTipo(QStringLiteral("ContaCont.txt"), FieldKind::ReferencePeriod);
  const Posicao texto = campoDoTipo(empenho, FieldKind::Text);

  // Line 3 ends in LF alone.
  const auto semCR = [&](const QString &p) {
    QByteArray bytes = le(p + QLatin1Char('/') + empenho);
    qsizetype fim = -1;
    for (int i = 0; i < 3; ++i)
      fim = bytes.indexOf("\r\n", fim + 1);
    bytes.remove(fim, 1);
    grava(p + QLatin1Char('/') + empenho, bytes);
  };
  struct Caso {
    const char *nome;
    std::function<void(const QString &pasta)> dano;
    QString arquivo;
    qint64 linha; // of the first finding
    int campo;
    QString descricao; // part of what it says
    int exercicio = 2010;
    bool misturaMeses = false, misturaEntidades = false;
    QString base; // the set damaged: March 2010 unless given
  } casos[] = {
      {"a short line",
       [&](const QString &p) { mudaLinha(p + QLatin1Char('/') + empenho, 2, [](QByteArray &l) { l.chop(1); }); },
       empenho, 2, 0, QStringLiteral("caracteres; o leiaute tem")},
      {"a line without its CR", semCR, empenho, 3, 0, QStringLiteral("termina só em LF")},
      {"a letter in a numeric field",
       [&](const QString &p) {
         mudaLinha(p + QLatin1Char('/') + empenho, 2, [&](QByteArray &l) { l[valor.inicio + 3] = 'O'; });
       },
       empenho, 2, valor.campo, QStringLiteral("não são dígitos")},
      {"an impossible date",
       [&](const QString &p) {
         mudaLinha(p + QLatin1Char('/') + empenho, 3, [&](QByteArray &l) { l.replace(data.inicio, 8, "30022010"); });
       },
       empenho, 3, data.campo, QStringLiteral("Data inválida")},
      {"a byte code page 1252 does not print",
       [&](const QString &p) {
         mudaLinha(p + QLatin1Char('/') + empenho, 4, [&](QByteArray &l) { l[texto.inicio] = char(0x81); });
       },
       empenho, 4, texto.campo, QStringLiteral("byte 0x81")},
      {"a file of another month",
       [&](const QString &p) {
         QFile::remove(p + QStringLiteral("/ContaCont.txt"));
         QFile::copy(fevereiro + QStringLiteral("/ContaCont.txt"), p + QStringLiteral("/ContaCont.txt"));
       },
       QStringLiteral("ContaCont.txt"), 1, periodo.campo,
       QStringLiteral("Período de referência 02/2010; o escolhido é 03/2010"), 2010, true},
      {"a file of another entity",
       [&](const QString &p) {
         mudaTodas(p + QLatin1Char('/') + empenho, [&](QByteArray &l) { l.replace(unidade.inicio, 4, "9876"); });
       },
       empenho, 1, unidade.campo, QStringLiteral("Unidade gestora 9876"), 2010, false, true},
      {"a file that must not exist in 2008",
       [&](const QString &p) {
         QFile::copy(marco + QStringLiteral("/Restosap.txt"), p + QStringLiteral("/Restosap.txt"));
       },
       QStringLiteral("Restosap.txt"), 0, 0, QStringLiteral("não existe no exercício 2008"), 2008, false, false,
       de2008},
  };
  int n = 0;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString pasta = pasta_->filePath(QStringLiteral("dano-%1").arg(++n));
    copiaPasta(c.base.isEmpty() ? marco : c.base, pasta);
    ASSERT_TRUE(confereArquivos(pasta, parametros(3, c.exercicio)).limpo()); // before the damage
    c.dano(pasta);
    const ResultadoConferencia r = confereArquivos(pasta, parametros(3, c.exercicio));
    ASSERT_FALSE(r.limpo());
    const QList<AchadoConferencia> d = defeitos(r);
    ASSERT_FALSE(d.isEmpty());
    const AchadoConferencia &a = d.constFirst();
    EXPECT_EQ(a.arquivo.toStdString(), c.arquivo.toStdString()) << lista(r);
    EXPECT_EQ(a.linha, c.linha) << lista(r);
    EXPECT_EQ(a.campo, c.campo) << lista(r);
    EXPECT_TRUE(a.descricao.contains(c.descricao)) << lista(r);
    // Nothing but the damaged file is blamed.
    for (const AchadoConferencia &outro : d)
      EXPECT_EQ(outro.arquivo.toStdString(), c.arquivo.toStdString()) << lista(r);
    EXPECT_EQ(r.misturaPeriodos(), c.misturaMeses) << lista(r);
    EXPECT_EQ(r.misturaUnidades(), c.misturaEntidades) << lista(r);
    if (c.misturaMeses)
      EXPECT_TRUE(r.resumo().constFirst().startsWith(QStringLiteral("A pasta mistura meses: 02/2010, 03/2010")));
    if (c.misturaEntidades)
      EXPECT_TRUE(r.resumo().constFirst().startsWith(QStringLiteral("A pasta mistura entidades")));
  }
}

// A file the run wrote against its layout's declaration (here a record whose
// declared date holds no date, which no field helper makes) is the program's
// fault: the run says so, with the file, line and field, and its result tells
// it apart from data errors.
TEST(ConferenciaDaGeracao, AFileThatBreaksItsLayoutEndsTheRunAsTheProgramsFault) {
  test::InstalacaoGeracao g;
  EntradaRegistro linha; // 21. DIARIA
  for (const EntradaRegistro &r : registroDeLayouts())
    if (r.numero == 21)
      linha = r;
  ASSERT_TRUE(linha.layout);
  Layout defeituoso = *linha.layout;
  defeituoso.chave.clear();
  defeituoso.prepara = nullptr;
  defeituoso.sqlPrevio = nullptr;
  defeituoso.sql = [](const ContextoGeracao &) { return QStringLiteral("SELECT 1 AS UM FROM RDB$DATABASE"); };
  const int largura = defeituoso.largura(contextoDe(QSqlDatabase(), g.entradas(), 2010));
  defeituoso.registro = [largura](const Linha &, ContextoGeracao &c) {
    return QList<Field>{
        campo::unidade(c), {8, QStringLiteral("31022010"), FieldKind::Date}, campo::branco(largura - 12)};
  };
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  const FimGeracao fim = test::gera(run, g.entradas(), 2010, {defeituoso});
  ASSERT_EQ(fim.resultado, ResultadoGeracao::ArquivosComDefeito) << fim.mensagem.text.toStdString();
  EXPECT_EQ(fim.mensagem.icon, MessageIcon::Error);
  EXPECT_TRUE(fim.mensagem.text.contains(QStringLiteral("defeito do programa"))) << fim.mensagem.text.toStdString();
  EXPECT_TRUE(fim.mensagem.text.contains(linha.arquivo + QStringLiteral(", linha 1, campo 2 (data, colunas 5 a 12)")))
      << fim.mensagem.text.toStdString();
  ASSERT_TRUE(fim.conferencia);
  EXPECT_EQ(fim.conferencia->arquivos, QStringList{linha.arquivo});
  EXPECT_FALSE(fim.conferencia->limpo());

  // The same run with the layout as declared ends as before, its message unchanged.
  const FimGeracao certo = test::gera(run, g.entradas(), 2010, {*linha.layout});
  EXPECT_TRUE(certo.resultado == ResultadoGeracao::Concluida || certo.resultado == ResultadoGeracao::ConcluidaComErros);
  EXPECT_FALSE(certo.mensagem.text.contains(QStringLiteral("CONFERÊNCIA")));
}

// The findings print as a report: the summary, each file and each finding.
TEST_F(Conferencia, TheFindingsPrintToPdf) {
  const QString pasta = pasta_->filePath(QStringLiteral("impressa"));
  copiaPasta(conjunto(3, 2010), pasta);
  const Posicao data = campoDoTipo(QStringLiteral("Empenho.txt"), FieldKind::Date);
  mudaLinha(pasta + QStringLiteral("/Empenho.txt"), 5, [&](QByteArray &l) { l.replace(data.inicio, 8, "31042010"); });
  const ResultadoConferencia r = confereArquivos(pasta, parametros());
  ASSERT_EQ(defeitos(r).size(), 1) << lista(r);
  const QString pdf = pasta_->filePath(QStringLiteral("conferencia.pdf"));
  ReportRowTable linhas = linhasRelatorioConferencia(r);
  QString erro;
  ASSERT_TRUE(ReportEngine::writePdf(relatorioConferencia(r, parametros()), &linhas, pdf, &erro)) << erro.toStdString();
  const QString texto = test::textoDoPdf(pdf).simplified();
  EXPECT_TRUE(texto.contains(kTituloConferencia)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Empenho.txt"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Data inválida"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("31042010"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("campo %1").arg(data.campo))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("1 problemas nos arquivos"))) << texto.toStdString();
}
