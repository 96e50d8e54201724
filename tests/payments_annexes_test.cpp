// Annex IX and the payments annex of education without their windows: the
// filters alone and together, the type line, a period without payments, the
// commitment counted once, the cheque record chosen the same way every time,
// a database error; each report rendered to PDF and read back against
// figures worked out by hand on a small fixture (support/payments_fixture).
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "annexes/payments_annexes.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/installation.h"
#include "support/payments_fixture.h"
#include "support/pdf_text.h"
#include "support/recording_presenter.h"

// Gives gtest a printer for QString, so a failed EXPECT_EQ on two texts shows both of them in
// quotes as readable UTF-8.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }
// Every fixture date is in 2010; dia(10, 3) is 10 March 2010, day first.
QDate dia(int d, int m) { return QDate(2010, m, d); }

// What a rendered report says: its detail lines (they begin with a
// commitment number and its date), the "Total Geral" line, every line.
struct Lido {
  QStringList detalhes;
  QString total;
  test::TextoPdf pdf;
  // True only when a whole line of the PDF equals the text.
  bool tem(const QString &linha) const {
    for (const auto &l : pdf.linhas)
      if (l.second == linha)
        return true;
    return false;
  }
};

// Writes the document to dir/nome.pdf and reads it back, keeping the detail lines in order and the
// line starting "Total Geral"; if several such lines exist, the last one wins. A document or PDF
// failure is recorded but the read still runs.
Lido le(const ReportDocument &doc, const QTemporaryDir &dir, const QString &nome) {
  const QString caminho = dir.filePath(nome + QStringLiteral(".pdf"));
  QString erro;
  EXPECT_TRUE(doc.ok()) << doc.error().toStdString();
  EXPECT_TRUE(doc.writePdf(caminho, &erro)) << erro.toStdString();
  Lido r;
  r.pdf.le(caminho);
  // A detail line starts with digits, a space, a dd/mm/2010 date and a space; headers, filter
  // lines and totals don't match.
  static const QRegularExpression detalhe(QStringLiteral("^\\d+ \\d\\d/\\d\\d/2010 "));
  for (const auto &l : r.pdf.linhas) {
    if (detalhe.match(l.second).hasMatch())
      r.detalhes << l.second;
    if (l.second.startsWith(QStringLiteral("Total Geral")))
      r.total = l.second;
  }
  return r;
}

class Pagamentos : public ::testing::Test {
protected:
  void SetUp() override {
    // The fixture rows can only be written once the connection is up; a non-empty text from
    // gravaPagamentosDeTeste is the failure.
    ASSERT_TRUE(dm.conecta());
    const QString falha = test::gravaPagamentosDeTeste(dm.conexao());
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
  }
  // On a failed query the error is shown and an empty Lido is returned, so the test's later checks
  // fail on empty values instead of touching a missing report.
  Lido anexoIX(const FiltroAnexoIX &f, const QString &nome) {
    QString erro;
    const auto r = relatorioAnexoIX(dm.conexao(), f, &erro);
    EXPECT_TRUE(r.has_value()) << erro.toStdString();
    return r ? le(r->documento(), dir, nome) : Lido{};
  }
  Lido anexoPagamentos(const FiltroAnexoPagamentos &f, const QString &nome) {
    QString erro;
    const auto r = relatorioAnexoPagamentos(dm.conexao(), f, &erro);
    EXPECT_TRUE(r.has_value()) << erro.toStdString();
    return r ? le(r->documento(), dir, nome) : Lido{};
  }

  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
  QTemporaryDir dir;
};

// The lines of the fixture, as annex IX prints them.
const QString kA1 = u("5 01/03/2010 300,00 10,00 10/03/2010 11111-1 900003 FORNECEDOR ALFA LTDA");
// Commitment 5 prints one line per payment (300,00, 200,00, 100,00), unlike the payments annex,
// which joins payments of the same date.
const QString kA2 = u("5 01/03/2010 200,00 10,00 10/03/2010 11111-1 900004 FORNECEDOR ALFA LTDA");
const QString kA3 = u("5 01/03/2010 100,00 10,00 20/03/2010 FORNECEDOR ALFA LTDA"); // no cheque record
const QString kB = u("6 02/03/2010 500,00 0,00 15/03/2010 22222-2 900008 BETA SERVIÇOS ME");
const QString kC = u("7 03/03/2010 300,00 0,00 16/03/2010 33333-3 900009 FORNECEDOR ALFA LTDA");

} // namespace

TEST_F(Pagamentos, AnnexIXListsThePaymentsOfEachFilterAloneAndCombinedWithTheirTotals) {
  // The first member is the budget type and the second the extra-budgetary one, as the four names
  // show.
  const TipoDespesaPagamentos orcamentaria{true, false}, extra{false, true}, ambas{true, true}, nenhuma{false, false};
  struct Caso {
    const char *nome;
    FiltroAnexoIX filtro;
    QStringList linhas;
    QString total;
    QString linhaFiltro; // empty: no filter line
    QString linhaTipo;   // empty: no type line
  };
  const QDate ini = dia(1, 3), fim = dia(31, 3);
  // Totals worked from these lines: budget is 300 + 200 + 100 + 500 = 1.100,00 with 10,00 × 3 =
  // 30,00; adding kC gives 1.400,00; link group 001 is kA1 + kA2 + kA3 + kC = 900,00; account
  // 11111-1 leaves kA1 + kA2 = 500,00 with 20,00.
  const QList<Caso> casos = {
      {"budget payments (the window's start)", {ini, fim, 0, {}, {}, {}, orcamentaria},
       {kA1, kA2, kA3, kB}, u("Total Geral 1.100,00 30,00"), {}, u("ORÇAMENTÁRIA")},
      {"both types: no condition, no type line", {ini, fim, 0, {}, {}, {}, ambas},
       {kA1, kA2, kA3, kB, kC}, u("Total Geral 1.400,00 30,00"), {}, {}},
      {"neither type: no condition, the line says so", {ini, fim, 0, {}, {}, {}, nenhuma},
       {kA1, kA2, kA3, kB, kC}, u("Total Geral 1.400,00 30,00"), {}, u("Orçamentário e Extra-Orçamentário")},
      {"extra-budgetary only", {ini, fim, 0, {}, {}, {}, extra},
       {kC}, u("Total Geral 300,00 0,00"), {}, u("EXTRA ORÇAMENTÁRIA")},
      {"entity 7", {ini, fim, 7, {}, {}, {}, orcamentaria}, {kB}, u("Total Geral 500,00 0,00"), {}, u("ORÇAMENTÁRIA")},
      {"entity 123", {ini, fim, 123, {}, {}, {}, ambas}, {kC}, u("Total Geral 300,00 0,00"), {}, {}},
      {"link group", {ini, fim, 0, u("001"), {}, {}, ambas},
       {kA1, kA2, kA3, kC}, u("Total Geral 900,00 30,00"), u("VINGRUPO = 001 VINCODIGO ="), {}},
      {"link group and code", {ini, fim, 0, u("001"), u("002"), {}, ambas},
       {kA1, kA2, kA3}, u("Total Geral 600,00 30,00"), u("VINGRUPO = 001 VINCODIGO = 002"), {}},
      {"account of the first cheque record", {ini, fim, 0, {}, {}, u("11111-1"), orcamentaria},
       {kA1, kA2}, u("Total Geral 500,00 20,00"), u("- CONTA BANCÁRIA: 11111-1 -"), u("ORÇAMENTÁRIA")},
      // OP1 also has a record of 22222-2, but not as its first.
      {"an account only on a later cheque record", {ini, fim, 0, {}, {}, u("22222-2"), orcamentaria},
       {kB}, u("Total Geral 500,00 0,00"), u("- CONTA BANCÁRIA: 22222-2 -"), u("ORÇAMENTÁRIA")},
      {"entity, link, account and type together", {ini, fim, 1, u("001"), u("002"), u(" 11111-1 "), orcamentaria},
       {kA1, kA2}, u("Total Geral 500,00 20,00"), u("VINGRUPO = 001 VINCODIGO = 002 - CONTA BANCÁRIA: 11111-1 -"),
       u("ORÇAMENTÁRIA")},
      // Typed wildcards are matched literally.
      {"a group of wildcards", {ini, fim, 0, u("%"), u("_"), {}, ambas},
       {}, u("Total Geral 0,00 0,00"), u("VINGRUPO = % VINCODIGO = _"), {}},
      {"an account longer than the column", {ini, fim, 0, {}, {}, u("11111-1111111111"), ambas},
       {}, u("Total Geral 0,00 0,00"), u("- CONTA BANCÁRIA: 11111-1111111111 -"), {}},
      {"a period without payments", {dia(1, 5), dia(31, 5), 0, {}, {}, {}, orcamentaria},
       {}, u("Total Geral 0,00 0,00"), {}, u("ORÇAMENTÁRIA")},
  };
  // The three possible type lines; each case expects exactly its own to appear, or none when both
  // types are taken.
  const QStringList tipos = {u("ORÇAMENTÁRIA"), u("EXTRA ORÇAMENTÁRIA"), u("Orçamentário e Extra-Orçamentário")};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const Lido r = anexoIX(c.filtro, QString::fromUtf8(c.nome));
    EXPECT_EQ(r.detalhes, c.linhas);
    EXPECT_EQ(r.total, c.total);
    EXPECT_TRUE(r.tem(u("MUNICÍPIO DE SÃO TESTE")));
    EXPECT_TRUE(r.tem(u("ANEXO IX")));
    EXPECT_TRUE(r.tem(u("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
    EXPECT_TRUE(r.tem(u("Página 1 de 1 Período: %1 até %2")
                          .arg(c.filtro.inicio.toString(u("dd/MM/yyyy")), c.filtro.fim.toString(u("dd/MM/yyyy")))));
    if (c.linhaFiltro.isEmpty())
      EXPECT_EQ(r.pdf.linhaDe(u("VINGRUPO")) + r.pdf.linhaDe(u("CONTA BANCÁRIA")), -2);
    else
      EXPECT_TRUE(r.tem(c.linhaFiltro)) << r.pdf.paginas.join(u("\f")).toStdString();
    for (const QString &t : tipos)
      EXPECT_EQ(r.tem(t), t == c.linhaTipo) << t.toStdString();
    // The signatures close the report, whatever it lists.
    EXPECT_TRUE(r.tem(u("ANA PREFEITA CARLOS CONTADOR")));
    EXPECT_TRUE(r.tem(u("Prefeita Municipal Contador CRC-RJ 1234")));
  }
}

TEST_F(Pagamentos, AnnexIXTakesTheFirstRegisteredChequeRecordOfAnOrderWhateverItsPhysicalOrder) {
  // Both prints agree, and the record taken is REG 3 although REG 7 of the
  // same order was written (and is met in the ORDPG index) first.
  const FiltroAnexoIX f{dia(1, 3), dia(31, 3), 0, {}, {}, {}, {true, true}};
  // Two prints of the same filter must list the same lines, so the record taken cannot depend on
  // the order rows come back in.
  const Lido a = anexoIX(f, QStringLiteral("a"));
  const Lido b = anexoIX(f, QStringLiteral("b"));
  ASSERT_FALSE(a.detalhes.isEmpty());
  EXPECT_EQ(a.detalhes, b.detalhes);
  EXPECT_EQ(a.detalhes.first(), kA1);
  // The account and the document come from the same record.
  QSqlQuery q(dm.conexao());
  // Renumbering REG 7 to 1 makes it the order's first record, and the first line then shows both
  // that record's account 22222-2 and its document 900007.
  ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CHEQORD SET REG = 1 WHERE REG = 7")));
  const Lido c = anexoIX(f, QStringLiteral("c"));
  ASSERT_FALSE(c.detalhes.isEmpty());
  EXPECT_EQ(c.detalhes.first(), u("5 01/03/2010 300,00 10,00 10/03/2010 22222-2 900007 FORNECEDOR ALFA LTDA"));
}

TEST_F(Pagamentos, ThePaymentsAnnexCountsACommitmentOncePerDateAndOnceInTheTotal) {
  const TipoDespesaPagamentos orcamentaria{true, false}, extra{false, true}, ambas{true, true}, nenhuma{false, false};
  // Commitment 5 (1.000,00) is paid 300,00 and 200,00 on 10/03 and 100,00 on
  // 20/03: two lines, each showing its amount once; the total counts it once.
  const QString a10 = u("^5 01/03/2010 FORNECEDOR ALFA LTDA Aquisição de .* 0010 0004 1\\.000,00 10/03/2010 500,00$");
  const QString a20 = u("^5 01/03/2010 FORNECEDOR ALFA LTDA Aquisição de .* 0010 0004 1\\.000,00 20/03/2010 100,00$");
  const QString a04 = u("^5 01/03/2010 FORNECEDOR ALFA LTDA Aquisição de .* 0010 0004 1\\.000,00 05/04/2010 400,00$");
  const QString b = u("^6 02/03/2010 BETA SERVIÇOS ME Transporte escolar 0010 500,00 15/03/2010 500,00$");
  const QString d = u("^10 05/03/2010 BETA SERVIÇOS ME Merenda 80,00 25/03/2010 50,00$");
  struct Caso {
    const char *nome;
    FiltroAnexoPagamentos filtro;
    // Patterns rather than exact lines, because the long object text in between is matched by .*.
    QStringList linhas; // patterns
    QString total;
    QString linhaFiltro;
    QString linhaTipo;
  };
  const QDate ini = dia(1, 3), fim = dia(31, 3);
  const QList<Caso> casos = {
      {"budget payments (the window's start)", {ini, fim, 0, false, orcamentaria},
       {a10, a20, b}, u("Total Geral 1.500,00 1.100,00"), u("Função = 12"), u("ORÇAMENTÁRIA")},
      {"FUNDEB lines only (type written in lower case)", {ini, fim, 0, true, orcamentaria},
       {a10, a20}, u("Total Geral 1.000,00 600,00"), u("Função = 12 - Tipo = \"FM\",\"FO\""), u("ORÇAMENTÁRIA")},
      {"entity 7", {ini, fim, 7, false, orcamentaria},
       {b}, u("Total Geral 500,00 500,00"), u("Função = 12 - Empresa = 07"), u("ORÇAMENTÁRIA")},
      {"entity 123, extra-budgetary", {ini, fim, 123, false, extra},
       {d}, u("Total Geral 80,00 50,00"), u("Função = 12 - Empresa = 123"), u("EXTRA ORÇAMENTÁRIA")},
      {"both types", {ini, fim, 0, false, ambas},
       {a10, a20, b, d}, u("Total Geral 1.580,00 1.150,00"), u("Função = 12"), {}},
      {"neither type", {ini, fim, 0, false, nenhuma},
       {a10, a20, b, d}, u("Total Geral 1.580,00 1.150,00"), u("Função = 12"), u("Orçamentário e Extra-Orçamentário")},
      {"entity and FUNDEB together", {ini, fim, 1, true, ambas},
       {a10, a20}, u("Total Geral 1.000,00 600,00"), u("Função = 12 - Empresa = 01 - Tipo = \"FM\",\"FO\""), {}},
      // Three payment dates of commitment 5: its 1.000,00 still counts once.
      {"March and April", {ini, dia(30, 4), 0, false, orcamentaria},
       {a10, a20, a04, b}, u("Total Geral 1.500,00 1.500,00"), u("Função = 12"), u("ORÇAMENTÁRIA")},
      {"a period without payments", {dia(1, 5), dia(31, 5), 0, false, orcamentaria},
       {}, u("Total Geral 0,00 0,00"), u("Função = 12"), u("ORÇAMENTÁRIA")},
  };
  const QStringList tipos = {u("ORÇAMENTÁRIA"), u("EXTRA ORÇAMENTÁRIA"), u("Orçamentário e Extra-Orçamentário")};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const Lido r = anexoPagamentos(c.filtro, QString::fromUtf8(c.nome));
    // The count is asserted first, so the loop below never indexes past the lines read.
    ASSERT_EQ(r.detalhes.size(), c.linhas.size()) << r.detalhes.join(u("\n")).toStdString();
    for (int i = 0; i < c.linhas.size(); ++i)
      EXPECT_TRUE(QRegularExpression(c.linhas[i]).match(r.detalhes[i]).hasMatch())
          << r.detalhes[i].toStdString() << "\n  ~ " << c.linhas[i].toStdString();
    EXPECT_EQ(r.total, c.total);
    EXPECT_TRUE(r.tem(u("MUNICÍPIO DE SÃO TESTE")));
    EXPECT_TRUE(r.tem(u("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
    EXPECT_FALSE(r.tem(u("ANEXO IX")));
    EXPECT_TRUE(r.tem(c.linhaFiltro)) << r.pdf.paginas.join(u("\f")).toStdString();
    for (const QString &t : tipos)
      EXPECT_EQ(r.tem(t), t == c.linhaTipo) << t.toStdString();
    EXPECT_TRUE(r.tem(u("ANA PREFEITA CARLOS CONTADOR")));
  }
  // The whole object is printed, wrapped under its first line.
  const Lido r = anexoPagamentos({ini, fim, 0, false, orcamentaria}, QStringLiteral("objeto"));
  // The end of the object must be printed, and printed before the total.
  EXPECT_GE(r.pdf.linhaDe(u("FIM DO OBJETO")), 0);
  EXPECT_LT(r.pdf.linhaDe(u("FIM DO OBJETO")), r.pdf.linhaDe(u("Total Geral")));
}

TEST_F(Pagamentos, AFailingQueryGivesTheDatabaseReasonInPortugueseAndNoReport) {
  QSqlQuery q(dm.conexao());
  // Dropping the procedure makes both queries fail; the annex IX message must also name the
  // procedure, in the database's words.
  ASSERT_TRUE(q.exec(QStringLiteral("DROP PROCEDURE VIEWVAPAG_ORDPG"))) << q.lastError().text().toStdString();
  QString erro;
  // The two dates alone fill the filter; every other field keeps its default.
  EXPECT_FALSE(relatorioAnexoIX(dm.conexao(), {dia(1, 3), dia(31, 3)}, &erro).has_value());
  EXPECT_TRUE(erro.startsWith(u("Não foi possível ler os pagamentos do período."))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(u("VIEWVAPAG_ORDPG"))) << erro.toStdString();
  // Cleared, so the second check sees only the second report's error.
  erro.clear();
  EXPECT_FALSE(relatorioAnexoPagamentos(dm.conexao(), {dia(1, 3), dia(31, 3)}, &erro).has_value());
  EXPECT_TRUE(erro.startsWith(u("Não foi possível ler os pagamentos do período."))) << erro.toStdString();
}

TEST(PagamentosPeriodo, BothDatesAreRequired) {
  // Either date being null (QDate()) gives kMsgPeriodoVazio; both set gives nullopt.
  EXPECT_EQ(confirmaPeriodo(QDate(), QDate(2010, 3, 31)), kMsgPeriodoVazio);
  EXPECT_EQ(confirmaPeriodo(QDate(2010, 3, 1), QDate()), kMsgPeriodoVazio);
  EXPECT_EQ(confirmaPeriodo(QDate(2010, 3, 1), QDate(2010, 3, 31)), std::nullopt);
}

// Every filter value is a bound value: none of the typed texts reaches the SQL.
TEST(PagamentosConsulta, NoFilterValueIsWrittenIntoTheSql) {
  // The texts carry quotes that would alter the SQL if pasted into it; none of them, nor the
  // entity or the year, may appear in the SQL text, and the count of ? must equal the count of
  // bound values.
  const FiltroAnexoIX f{QDate(2010, 3, 1), QDate(2010, 3, 31), 123, u("9'8"), u("7'6"), u("X' OR 'A'='A"), {true, false}};
  const ConsultaPagamentos c = consultaAnexoIX(f);
  for (const QString &v : {u("123"), u("9'8"), u("7'6"), u("X' OR"), u("2010")})
    EXPECT_FALSE(c.sql.contains(v)) << v.toStdString();
  EXPECT_EQ(c.sql.count(QLatin1Char('?')), c.valores.size());
  const ConsultaPagamentos p = consultaAnexoPagamentos({QDate(2010, 3, 1), QDate(2010, 3, 31), 123, true, {false, true}});
  // In the payments annex the function number and the type codes are not written into the SQL
  // either.
  for (const QString &v : {u("123"), u("'12'"), u("'FM'"), u("'S'"), u("2010")})
    EXPECT_FALSE(p.sql.contains(v)) << v.toStdString();
  EXPECT_EQ(p.sql.count(QLatin1Char('?')), p.valores.size());
}

// The demo prints both annexes for March 2010.
TEST(PagamentosDemo, BothAnnexesListPaymentsOfMarch2010) {
  QTemporaryDir pasta;
  QString motivo;
  const QString destino = pasta.filePath(QStringLiteral("demo"));
  // The demo database is copied into a temporary folder and TCERJ_HOME points to it, with a
  // trailing slash, before the module connects.
  ASSERT_TRUE(test::copiaDemo(destino, nullptr, &motivo)) << motivo.toStdString();
  test::EnvVar home("TCERJ_HOME", destino + QLatin1Char('/'));
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());
  QString erro;
  const auto ix = relatorioAnexoIX(dm.conexao(), {QDate(2010, 3, 1), QDate(2010, 3, 31)}, &erro);
  ASSERT_TRUE(ix.has_value()) << erro.toStdString();
  const Lido a = le(ix->documento(), pasta, QStringLiteral("ix"));
  // The demo's exact figures are not fixed here: only more than 20 and more than 5 detail lines
  // and non-zero totals are required.
  EXPECT_GT(a.detalhes.size(), 20);
  EXPECT_NE(a.total, u("Total Geral 0,00 0,00"));
  const auto educacao = relatorioAnexoPagamentos(dm.conexao(), {QDate(2010, 3, 1), QDate(2010, 3, 31)}, &erro);
  ASSERT_TRUE(educacao.has_value()) << erro.toStdString();
  const Lido b = le(educacao->documento(), pasta, QStringLiteral("educacao"));
  EXPECT_GT(b.detalhes.size(), 5);
  EXPECT_NE(b.total, u("Total Geral 0,00 0,00"));
}
