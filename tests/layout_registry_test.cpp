// The court's table of layouts and what every built layout must do on the
// schema: its query prepares, and its record reads only columns the query
// returns, giving a record of the layout's width, also for a row of NULLs.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>

#include "formatting/record_fields.h"
#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "generation/layouts/layout_registry.h"
#include "support/generation_fixture.h"

using namespace tcerj;

namespace {

// One row of the court's table as the registry must give it: posicao is the 1-based place in the
// run's order, while the number before the first dot of titulo is the court number, so position 4
// carries heading 5 and position 17 repeats 19.
struct LinhaTabela {
  int posicao;
  // Written as UTF-8 bytes and compared through QString::fromUtf8, because headings carry accented
  // letters such as Ç.
  const char *titulo;
  // Plain ASCII names, compared through QString::fromLatin1.
  const char *arquivo;
  int largura; // record width in the 2010 exercise
};

// The court's order, as the run's table gives it, with the record widths of
// the court's field tables.
const LinhaTabela kEsperado[] = {
    {1, "1. ADITIVO DE CONTRATO", "AdCont.txt", 460},
    {2, "2. ADITIVO DE CONVENIO", "AdConv.txt", 805},
    {3, "3. ALTERAÇÃO ORÇAMENTARIA", "AltOrc.txt", 226},
    {4, "5. ATUALIZAÇÃO PREVISTA RECEITA", "APrevRec.txt", 39},
    {5, "7. BILHETE PASSAGEM", "Bilhete.txt", 589},
    {6, "13. CONCILIAÇÃO", "Concilia.txt", 182},
    {7, "15. CONTA CONTÁBIL", "ContaCont.txt", 177},
    {8, "16. CONTRATOS", "Contrato.txt", 419},
    {9, "18. CONVENIOS", "Convenio.txt", 354},
    {10, "19. CONVIDADOS LICITAÇÃO", "ConvLict.txt", 119},
    {11, "20. COTAÇÃO - PARTICIPANTES DA LICITAÇÃO", "Cotacao.txt", 115},
    {12, "21. DIARIA", "Diaria.txt", 464},
    {13, "25. DOTAÇÃO ORÇAMENTÁRIA", "Dotacao.txt", 72},
    {14, "26. EMPENHOS", "Empenho.txt", 489},
    {15, "27. ESPECIFICAÇÃO DESPESA", "EspDesp.txt", 125},
    {16, "28. ESPECIFICAÇÕES RECEITA", "EspRec.txt", 75},
    {17, "19. ESTORNO DE EMPENHOS", "EstorEmp.txt", 193},
    {18, "30. FISCAL DE OBRA", "Fiscal.txt", 100},
    {19, "31. FOLHA DE PAGAMENTO", "FolhaPgt.txt", 192},
    {20, "32. FONTE DE RECURSO", "Fonte.txt", 96},
    {21, "33. ITENS LICITAÇÃO", "ItemLic.txt", 139},
    {22, "34. LIQUIDAÇÃO DESPESA", "LiqEmp.txt", 66},
    {23, "35. MOVIMENTO CONTABIL MENSAL", "MovConta.txt", 81},
    {24, "37. NOTA FISCAL", "NotaFiscal.txt", 291},
    {25, "38. OBRAS", "Obra.txt", 763},
    {26, "39. OBRA CONTRATO", "ObraContrato.txt", 36},
    {27, "40. OBRA FISCAL", "ObraFis.txt", 62},
    {28, "41. OBRA MEDIÇÃO", "ObraMed.txt", 229},
    {29, "42. ORGÃO", "Orgao.txt", 89},
    {30, "43. PAGAMENTO DE EMPENHOS", "PagEmp.txt", 209},
    {31, "44. PARTICIPANTES DE CONVENIO", "PartConv.txt", 275},
    {32, "45. PARTICIPANTES DE LICITAÇÃO", "PartLic.txt", 127},
    {33, "47. PREVISÃO DE RECEITA", "PrevRec.txt", 32},
    {34, "48. PROCESSO PAGAMENTO", "Processo.txt", 215},
    {35, "49. PRCESSO LICITARIO", "Licitaca.txt", 605},
    {36, "50. PROGRAMAS PPA", "Programappa.txt", 208},
    {37, "51. PROGRAMA", "Programa.txt", 200},
    {38, "53. PROJETO ATIVIDADE", "ProjAtv.txt", 644},
    {39, "55. PUBLICIDADE LICITAÇÃO", "PubLic.txt", 110},
    {40, "56. RECEITA ARRECADADA", "RecLanc.txt", 35},
    {41, "58. REGULARIZAÇÃO", "Regulariza.txt", 196},
    {42, "61. RETENÇÃO EMPENHO", "Retencao.txt", 104},
    {43, "67. UNIDADE ORÇAMENTARIA", "UnidOrca.txt", 72},
    {44, "68. RESTOS A PAGAR - PAGAMENTOS / CANCELAMENTOS", "Restosap.txt", 73},
};

// Builds the smallest layout the registry accepts. Its width is 1, its query returns one column X
// from RDB$DATABASE, and its record is one width-1 field holding the literal X, so it reads no
// column. ocorrencia tells apart layouts that share one court number and defaults to the first.
Layout minimo(const QString &titulo, const QString &arquivo, int numero, int ocorrencia = 1) {
  Layout l;
  l.numero = numero;
  l.ocorrencia = ocorrencia;
  l.titulo = titulo;
  l.arquivo = arquivo;
  l.largura = [](const ContextoGeracao &) { return 1; };
  l.sql = [](const ContextoGeracao &) { return QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"); };
  l.registro = [](const Linha &, ContextoGeracao &) { return QList<Field>{{1, QStringLiteral("X")}}; };
  return l;
}

} // namespace

TEST(LayoutRegistry, FollowsTheCourtsTableInOrder) {
  const QList<EntradaRegistro> &r = registroDeLayouts();
  // The size is checked first, so the loop below indexes kEsperado only within its bounds.
  ASSERT_EQ(r.size(), int(std::size(kEsperado)));
  ContextoGeracao c;
  c.mexer = 2010;
  for (int i = 0; i < r.size(); ++i) {
    // Labels each failure with the row's file, since positions and heading numbers differ.
    SCOPED_TRACE(kEsperado[i].arquivo);
    EXPECT_EQ(r[i].posicao, kEsperado[i].posicao);
    EXPECT_EQ(r[i].titulo, QString::fromUtf8(kEsperado[i].titulo));
    EXPECT_EQ(r[i].arquivo, QString::fromLatin1(kEsperado[i].arquivo));
    // The court number is the heading's.
    EXPECT_EQ(QString::number(r[i].numero), r[i].titulo.section(QLatin1Char('.'), 0, 0));
    // Every row of the table is built, with the row's heading, file, number
    // and the court's record width.
    ASSERT_TRUE(r[i].layout);
    EXPECT_EQ(r[i].layout->titulo, r[i].titulo);
    EXPECT_EQ(r[i].layout->arquivo, r[i].arquivo);
    EXPECT_EQ(r[i].layout->numero, r[i].numero);
    // The width is asked of a context whose only set value is exercise 2010, the exercise
    // kEsperado's widths hold for.
    EXPECT_EQ(r[i].layout->largura(c), kEsperado[i].largura);
  }
  // The run walks the built layouts in that order.
  const QList<Layout> &construidos = layoutsDaGeracao();
  // With every row built, the run's list has the registry's length; the loop then checks its order
  // file by file.
  ASSERT_EQ(construidos.size(), r.size());
  for (int i = 0; i < r.size(); ++i)
    EXPECT_EQ(construidos[i].arquivo, QString::fromLatin1(kEsperado[i].arquivo)) << i;
}

// Each case is handed to registroDe as groups of layouts, and every one must make it throw
// std::logic_error, whether the file is unknown, the layout is built in two groups, or its
// heading, number or file disagrees with its row.
TEST(LayoutRegistry, RefusesUnknownDuplicateAndMismatchedLayouts) {
  const struct {
    const char *caso;
    QList<QList<Layout>> grupos;
  } casos[] = {
      {"unknown file", {{minimo(QStringLiteral("99. NADA"), QStringLiteral("Nada.txt"), 99)}}},
      {"built twice",
       {{minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 21)},
        {minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 21)}}},
      {"other heading", {{minimo(QStringLiteral("21. DIÁRIAS"), QStringLiteral("Diaria.txt"), 21)}}},
      {"other number", {{minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 22)}}},
      {"number of another row", {{minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 20)}}},
      {"other file", {{minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diarias.txt"), 21)}}},
      {"reversals as the first 19",
       {{minimo(QStringLiteral("19. ESTORNO DE EMPENHOS"), QStringLiteral("EstorEmp.txt"), 19)}}},
      {"a third 19", {{minimo(QString(), QString(), 19, 3)}}},
  };
  // Traced: in kEsperado the first row numbered 19 is ConvLict.txt, so EstorEmp.txt with
  // ocorrencia 1 names the wrong row, and ocorrencia 3 asks for a third 19 where only two rows
  // carry that number.
  for (const auto &c : casos)
    EXPECT_THROW(registroDe(c.grupos), std::logic_error) << c.caso;
  // The reversals share the number 19 with the bid invitees: no clash.
  EXPECT_NO_THROW(
      registroDe({{minimo(QStringLiteral("19. CONVIDADOS LICITAÇÃO"), QStringLiteral("ConvLict.txt"), 19),
                   minimo(QStringLiteral("19. ESTORNO DE EMPENHOS"), QStringLiteral("EstorEmp.txt"), 19, 2)}}));
  // A layout that names only its number gets its row's heading and file.
  const QList<EntradaRegistro> r =
      registroDe({{minimo(QString(), QString(), 19, 2), minimo(QString(), QString(), 21)}});
  // Rows given no layout have a null one and are skipped; the built ones must have taken heading
  // and file from their own row.
  for (const EntradaRegistro &e : r) {
    if (!e.layout)
      continue;
    EXPECT_EQ(e.layout->titulo, e.titulo);
    EXPECT_EQ(e.layout->arquivo, e.arquivo);
    // Number 19 with occurrence 2 resolves to EstorEmp.txt, number 21 with the default occurrence
    // to Diaria.txt.
    EXPECT_TRUE(e.arquivo == QLatin1String("EstorEmp.txt") || e.arquivo == QLatin1String("Diaria.txt"))
        << e.arquivo.toStdString();
  }
  // Only the two layouts passed are built; every other entry keeps a null layout.
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const EntradaRegistro &e) { return bool(e.layout); }), 2);
}

// Every variant a layout may take: exercises before and after 2009, the
// accounts option ticked and unticked.
struct Variante {
  // Exercise year handed to contextoDe.
  int exercicio;
  // Copied into ignorarContas, the option to leave out accounts without a court relationship.
  bool chContas;
};

// Runs the body once per Variante listed in INSTANTIATE_TEST_SUITE_P below.
class EveryLayout : public ::testing::TestWithParam<Variante> {};

// For each layout present in the variant, the test runs its prepara hook, then opens its query on
// the fixture database and looks up every key column. It then builds the record from a row of all
// NULLs and requires both the summed field widths and the fitted record's length to equal the
// layout's width.
TEST_P(EveryLayout, QueryPreparesAndRecordReadsOnlyItsColumns) {
  const Variante v = GetParam();
  test::InstalacaoGeracao g;
  ErrorLog log;
  EntradasGeracao e = g.entradas();
  e.ignorarContas = v.chContas;
  ContextoGeracao c = contextoDe(g.db(), e, v.exercicio);
  c.log = &log;
  for (const Layout &l : layoutsDaGeracao()) {
    SCOPED_TRACE(l.arquivo.toStdString());
    // Layouts absent for this exercise or option are skipped, so each variant checks only what it
    // would generate.
    if (!l.existeEm(c))
      continue;
    // Any ErroGeracao raised while checking one layout becomes a test failure with its message,
    // and the loop goes on to the next layout.
    try {
      c.layoutAtual = &l;
      if (l.prepara)
        l.prepara(c);
      QSqlQuery q(g.db());
      QString erro;
      ASSERT_TRUE(abreConsultaDoLayout(q, l, c, &erro)) << erro.toStdString();
      // Columns are named from the query's own record, so a record reading a name the query lacks
      // fails through the catch below.
      const auto colunas = std::make_shared<const ColunasConsulta>(q.record(), l.titulo);
      for (const QString &k : l.chave)
        colunas->indice(k);
      // A row of NULLs: every column is there, nothing is known.
      const Linha nulos(colunas, QVariantList(colunas->quantidade()), &c);
      // Every column read here comes back as NULL, so each branch a record takes for a missing
      // value must still produce fields of the right widths.
      const QList<Field> campos = l.registro(nulos, c);
      // recordWidth sums the declared widths while fitFields gives the written bytes; checking
      // both catches a field whose content would not fill or would overflow its width.
      EXPECT_EQ(recordWidth(campos), l.largura(c));
      EXPECT_EQ(fitFields(campos).size(), l.largura(c));
    } catch (const ErroGeracao &x) {
      ADD_FAILURE() << x.mensagem().toStdString();
    }
  }
}

// Three variants: 2008 and 2009 with the option off, 2010 with it on.
INSTANTIATE_TEST_SUITE_P(Variantes, EveryLayout,
                         ::testing::Values(Variante{2008, false}, Variante{2009, false},
                                           Variante{2010, true}),
                         [](const ::testing::TestParamInfo<Variante> &i) {
                           // Names the instances Exercicio2008, Exercicio2009 and
                           // Exercicio2010SemContasNaoRelacionadas, so a failure shows its
                           // variant.
                           return "Exercicio" + std::to_string(i.param.exercicio)
                                  + (i.param.chContas ? "SemContasNaoRelacionadas" : "");
                         });

// The record reads a column the query does not return; the run must end Interrompida with an error
// naming both the layout heading and the column.
TEST(LayoutColumns, AnUnknownColumnStopsNamingTheLayoutAndTheColumn) {
  test::InstalacaoGeracao g;
  Layout l = minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 21);
  l.registro = [](const Linha &r, ContextoGeracao &) {
    return QList<Field>{{1, r.texto(QStringLiteral("NAO_EXISTE"))}};
  };
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  // The explicit list makes the run generate this one layout only.
  const FimGeracao fim = test::gera(run, g.entradas(), 2010, QList<Layout>{l});
  EXPECT_EQ(fim, ResultadoGeracao::Interrompida);
  EXPECT_TRUE(test::erroDe(fim).contains(QStringLiteral("21. DIARIA")));
  EXPECT_TRUE(test::erroDe(fim).contains(QStringLiteral("NAO_EXISTE")));
}

TEST(LayoutColumns, ANullOrNonNumericAmountIsWrittenAsZeroAndLoggedOnce) {
  test::InstalacaoGeracao g;
  Layout l = minimo(QStringLiteral("21. DIARIA"), QStringLiteral("Diaria.txt"), 21);
  l.tipoErro = QStringLiteral("DIARIA");
  // ID is the key, so the log entry names the row by its value, giving 7 - VALOR.
  l.chave = {QStringLiteral("ID")};
  l.largura = [](const ContextoGeracao &) { return 16; };
  // Three rows: ID 7 with a NULL amount, ID 8 with 12.5, and ID 7 again with NULL.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral("SELECT 7 AS ID, CAST(NULL AS NUMERIC(15,2)) AS VALOR FROM RDB$DATABASE "
                          "UNION ALL SELECT 8, 12.5 FROM RDB$DATABASE "
                          "UNION ALL SELECT 7, NULL FROM RDB$DATABASE");
  };
  l.registro = [](const Linha &r, ContextoGeracao &) {
    return QList<Field>{campo::valor(r, QStringLiteral("VALOR"))};
  };
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  EXPECT_EQ(test::gera(run, g.entradas(), 2010, QList<Layout>{l}), ResultadoGeracao::ConcluidaComErros);
  // 12.5 is written in cents over sixteen digits as 0000000000001250, and both NULL rows as
  // sixteen zeros.
  EXPECT_EQ(g.linhas(QStringLiteral("Diaria.txt")),
            (QList<QByteArray>{"0000000000000000", "0000000000001250", "0000000000000000"}));
  // Both NULL rows share ID 7 and column VALOR, so they leave a single log entry.
  ASSERT_EQ(log.entradas().size(), 1);
  const EntradaErro &x = log.entradas().first();
  // seq carries the layout number 21.
  EXPECT_EQ(x.seq, 21);
  EXPECT_EQ(x.tipo.trimmed(), QStringLiteral("DIARIA"));
  EXPECT_EQ(x.id.trimmed(), QStringLiteral("7 - VALOR"));
  EXPECT_EQ(x.erro.trimmed(), QStringLiteral("VALOR NULO NA COLUNA VALOR, GRAVADO COMO ZERO (DIARIA. 7)"));
  // The one layout's file gets one state from the observer.
  ASSERT_EQ(obs.estados.size(), 1);
  EXPECT_EQ(obs.estados[0].status, QStringLiteral("0"));
}

// Runs every registered layout and checks that each row left unbuilt is reported as not generated
// and that the run then never claims success.
TEST(GenerationRegistryRun, ListsEveryLayoutNotBuiltAsNotGeneratedAndNeverReportsSuccess) {
  test::InstalacaoGeracao g;
  // Data for the run to write: one organ and a DESORC row inside it.
  g.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '02', 'GABINETE')"));
  g.executa(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '1', '02')"));
  ErrorLog log;
  test::ObservadorTeste obs;
  GenerationRun run(g.db(), log, obs);
  const FimGeracao r = test::gera(run, g.entradas(), 2010);

  QStringList faltando;
  ContextoGeracao c = contextoDe(g.db(), g.entradas(), 2010);
  int esperadas = 0;
  // Counts the states the run must report: each built layout present in 2010, and each unbuilt
  // row, which has no layout to ask and so is always expected and listed as missing.
  for (const EntradaRegistro &e : registroDeLayouts()) {
    if (e.layout && !e.layout->existeEm(c))
      continue;
    ++esperadas;
    if (!e.layout)
      faltando << e.arquivo;
  }
  ASSERT_EQ(obs.estados.size(), esperadas);
  for (const EstadoArquivo &s : obs.estados)
    EXPECT_EQ(s.status == kStatusNaoGerado, faltando.contains(s.arquivo)) << s.arquivo.toStdString();
  EXPECT_EQ(r.naoGerados, faltando);
  // With every row built the run is Concluida; otherwise it is Incompleta, and its last message
  // must name the first missing file without the word Sucesso.
  if (faltando.isEmpty()) {
    EXPECT_EQ(r, ResultadoGeracao::Concluida);
  } else {
    EXPECT_EQ(r, ResultadoGeracao::Incompleta);
    ASSERT_FALSE(g.mensagens.mensagens.isEmpty());
    EXPECT_FALSE(g.mensagens.mensagens.last().text.contains(QStringLiteral("Sucesso")));
    EXPECT_TRUE(g.mensagens.mensagens.last().text.contains(faltando.first()));
  }
}
