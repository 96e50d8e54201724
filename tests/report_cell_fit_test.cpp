// Every report of the annex catalogue, on the demo's March 2010 with every
// amount of its rows at the largest value a NUMERIC(15,2) column holds (in
// turn positive and negative), written to a PDF and read back word by word:
// each amount lies whole inside its cell and on one line, and every text of a
// framed cell (column headings included) lies inside its frame.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "annexes/annex_catalogue.h"
#include "annexes/annex_report.h"
#include "annexes/d200_models.h"
#include "annexes/model21.h"
#include "annexes/patrimony_models.h"
#include "annexes/payments_annexes.h"
#include "annexes/stock_models.h"
#include "formatting/general_functions.h"
#include "reports/report_renderer.h"
#include "shell/configuration.h"
#include "support/demo_fixture.h"
#include "support/pdf_text.h"

using namespace tcerj;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Millimetres to PDF points: 72 points per inch over 25.4 mm per inch, about 2.835. A cell at x =
// 20 mm with a 10 mm left margin starts at 30 × 2.835 ≈ 85.0 pt, the unit of the word boxes read
// back from the file.
constexpr double kPtPorMm = 72.0 / 25.4;
// Thirteen digits before the decimal point and two after, the widest amount such a column can
// hold, so the longest text any mask can print for a row.
constexpr double kMaximo = 9999999999999.99; // NUMERIC(15,2)
// A fixed "today" for the reports that take one, so the pages do not change with the day the test
// runs.
const QDate kHoje(2010, 4, 5);

// A report as its window would show it: the definition and the rows of its
// main body (null when its lists carry their own rows).
struct Pronto {
  ReportDefinition definicao;
  // Null for reports built by deModelo, whose sections carry their own rows; confere then lays out
  // the definition alone.
  std::shared_ptr<ReportRowSource> corpo;
  // Non-empty when the builder failed; the test asserts it is empty before laying anything out.
  QString erro;
};

// A missing report with no message still gets a non-empty error, so the assertion on erro fails
// instead of an empty definition being laid out.
Pronto deAnexo(const std::optional<RelatorioAnexo> &r, const QString &erro) {
  if (!r)
    return {{}, {}, erro.isEmpty() ? QStringLiteral("sem relatório") : erro};
  return {r->definicao, r->linhas, {}};
}
Pronto deModelo(const RelatorioModelo &r) { return {r.definicao, {}, r.erro}; }

// The rows of the source with every amount (a column of reals) at the
// largest value, positive on one row and negative on the next.
std::shared_ptr<ReportRowSource> comMaximos(ReportRowSource &fonte, int &amounts) {
  // Every row is read first because next consumes the source; the returned table takes its place
  // in the Pronto or section.
  QVector<ReportRow> lidas;
  ReportRow r;
  while (fonte.next(r))
    lidas.append(r);
  // Column names come from the source or, when it cannot give them, from the first row; with
  // neither, the table is built with an empty list.
  QStringList colunas = fonte.columns().value_or(QStringList());
  if (colunas.isEmpty() && !lidas.isEmpty() && lidas.first().columns())
    colunas = lidas.first().columns()->names();
  auto t = std::make_shared<ReportRowTable>(colunas);
  int n = 0;
  for (const ReportRow &l : std::as_const(lidas)) {
    QVariantList v;
    for (int i = 0; i < l.size(); ++i) {
      QVariant x = l.value(i);
      // Only real-typed values count as amounts; integers, dates and strings are copied as they
      // are.
      if (x.typeId() == QMetaType::Double) {
        // The sign follows the row, not the amount: every amount on rows 0, 2, 4… is positive and
        // every amount on rows 1, 3… negative, so both signs are printed.
        x = n % 2 ? -kMaximo : kMaximo;
        // amounts is added to, never reset, so the caller sums it over the body and every section.
        ++amounts;
      }
      v << x;
    }
    t->add(v);
    ++n;
  }
  return t;
}

// An amount as the masks print it: "9.999,99", "-9.999,99", "(9.999,99)", "R$ 9.999,99".
bool ehValor(const QString &t) {
  // An optional minus, an optional opening parenthesis, an optional "R$" with spaces, digits and
  // dots, a comma and exactly two decimals. "1234.56" does not match, since the decimals must
  // follow a comma.
  static const QRegularExpression valor(QStringLiteral("^-?\\(?(R\\$\\s*)?-?[\\d.]+,\\d\\d\\)?$"));
  return valor.match(t.trimmed()).hasMatch();
}

struct Falhas {
  // One message per text found outside its cell, or a single message when layout or writing
  // failed.
  QStringList lista;
  // valores counts the amount texts checked, celulas the framed texts that are not amounts.
  int valores = 0, celulas = 0;
};

// Whether the words of `texto` are found on the page inside `celula` (pt),
// all on one line when `umaLinha`.
bool dentro(const QVector<test::PalavraPdf> &palavras, int pagina, const QString &texto, const QRectF &celula,
            bool umaLinha) {
  // "R$ 9.999,99" is checked as two words, "R$" and "9.999,99"; a blank text has no words and
  // passes.
  const QStringList partes = texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (partes.isEmpty())
    return true;
  constexpr double tol = 0.6; // pt
  // Each side of the cell is widened by 0.6 pt to absorb rounding between the layout in
  // millimetres and the boxes the PDF reader reports.
  const QRectF folgada = celula.adjusted(-tol, -tol, tol, tol);
  // Gives the top of the first matching word on the page inside the cell; with topo set, the word
  // must also sit within 1 pt of that top.
  const auto achaDentro = [&](const QString &p, std::optional<double> topo) -> std::optional<double> {
    for (const test::PalavraPdf &w : palavras)
      if (w.pagina == pagina && w.texto == p && folgada.contains(w.caixa)
          && (!topo || qAbs(w.caixa.top() - *topo) < 1.0))
        return w.caixa.top();
    return std::nullopt;
  };
  if (!umaLinha) {
    // Wrapped text: each word may be on any line of the cell.
    for (const QString &p : partes)
      if (!achaDentro(p, std::nullopt))
        return false;
    return true;
  }
  // One line: every word at the top of some placing of the first word.
  for (const test::PalavraPdf &w : palavras) {
    // Every placing of the first word inside the cell is tried, since the same word, such as "R$",
    // can appear more than once in one cell.
    if (w.pagina != pagina || w.texto != partes.first() || !folgada.contains(w.caixa))
      continue;
    bool todas = true;
    for (int i = 1; i < partes.size() && todas; ++i)
      todas = achaDentro(partes[i], w.caixa.top()).has_value();
    if (todas)
      return true;
  }
  return false;
}

Falhas confere(const Pronto &p, const QString &caminho) {
  Falhas f;
  // Reports with a main body are laid out over the maximised rows; the others over their
  // definition alone.
  ReportDocument doc = p.corpo ? ReportEngine::layout(p.definicao, *p.corpo) : ReportEngine::layout(p.definicao);
  if (!doc.ok()) {
    f.lista << QStringLiteral("não montou: ") + doc.error();
    return f;
  }
  QString erro;
  if (!doc.writePdf(caminho, &erro)) {
    f.lista << QStringLiteral("não gravou: ") + erro;
    return f;
  }
  const QVector<test::PalavraPdf> palavras = test::palavrasDoPdf(caminho);
  // Element x is measured from the left margin, so the margin is added; y uses the band position
  // as placed on the page.
  const double esquerda = doc.pageSetup().margins.left();
  for (int pg = 0; pg < doc.pageCount(); ++pg) {
    for (const PlacedBand &b : doc.page(pg)) {
      for (int i = 0; i < b.band->elements.size(); ++i) {
        const ReportElement &e = b.band->elements[i];
        // Hidden elements and page numbers are not checked.
        if (e.kind != ReportElement::Kind::Text || !b.shown[i] || e.value == ReportValue::PageNumber)
          continue;
        const QString &t = b.texts[i];
        const bool valor = ehValor(t);
        // Plain text without a frame is left out; amounts are checked framed or not.
        if (!valor && !e.frame)
          continue;
        // The height and vertical offset come from what the layout recorded for this element in
        // this placed band, so a grown or pushed element is checked where it was drawn.
        const QRectF celula(QPointF((esquerda + e.x) * kPtPorMm, (b.y + e.y + b.offsets[i]) * kPtPorMm),
                            QSizeF(e.w * kPtPorMm, b.heights[i] * kPtPorMm));
        (valor ? f.valores : f.celulas)++;
        // Amounts must be whole on one line; other framed texts may wrap. PDF pages are counted
        // from 1.
        if (!dentro(palavras, pg + 1, t, celula, valor))
          f.lista << QStringLiteral("página %1, \"%2\" fora da célula de %3 mm em x=%4")
                         .arg(pg + 1)
                         .arg(t)
                         .arg(e.w)
                         .arg(esquerda + e.x);
      }
    }
  }
  return f;
}

class CellFit : public test::DemoConectada {
protected:
  QSqlDatabase db() { return dm_->conexao(); }

  // Each report row of the catalogue as its window builds it for March 2010.
  std::map<QString, std::function<Pronto()>> relatorios() {
    // Each builder captures its own copy of the connection and runs only when the test calls it.
    QSqlDatabase b = db();
    std::map<QString, std::function<Pronto()>> r;
    // Keys must equal the catalogue's model names exactly, since the test looks each item up by
    // item.modelo.
    r[u("MODELO 2")] = [b] {
      QString erro;
      auto x = relatorioModelo2(b, kHoje, &erro);
      return deAnexo(x, erro);
    };
    r[u("MODELO 5")] = [b] {
      ParametrosModelo5 p;
      p.empresa = 1;
      p.hoje = kHoje;
      p.processados = false;
      QString erro;
      auto x = relatorioModelo5(b, p, &erro);
      return deAnexo(x, erro);
    };
    r[u("MODELO 6")] = [b] {
      ParametrosModelo6 p;
      p.conta = QStringLiteral("12345-6");
      p.empresa = 1;
      // The March 2010 period is dereferenced without a check.
      p.periodo = *periodoDoMes(3, 2010);
      p.referencia = QStringLiteral("03");
      p.hoje = kHoje;
      p.assinaturas = assinaturasModelo6(b, iniDoPrograma(), 1);
      QString erro;
      auto x = relatorioModelo6(b, p, &erro);
      return deAnexo(x, erro);
    };
    r[u("MODELO 11")] = [b] {
      OpcoesModelo11 o;
      o.dataAssinatura = kHoje;
      return deModelo(modelo11(b, o));
    };
    r[u("MODELO 12")] = [b] {
      OpcoesModelo12 o;
      o.mes = 3;
      o.dataAssinatura = kHoje;
      return deModelo(modelo12(b, o));
    };
    r[u("MODELO 17")] = [b] {
      OpcoesModelo17 o;
      o.mes = 3;
      return deModelo(modelo17(b, o));
    };
    r[u("MODELO 18")] = [b] { return deModelo(modelo18(b, {})); };
    r[u("MODELO 20")] = [b] {
      OpcoesModelo20 o;
      o.mes = 3;
      return deModelo(modelo20(b, o));
    };
    r[u("MODELO 21")] = [b] {
      QString erro;
      const auto reg = calculaModelo21(b, {0, 2010, 3}, TipoMaterial::Ambos, &erro);
      // A failed calculation comes back as an error, which fails the test's assertion for this
      // model.
      if (!reg)
        return Pronto{{}, {}, erro};
      CabecalhoModelo21 c;
      c.entidade.nome = u("PREFEITURA MUNICIPAL");
      c.ano = QStringLiteral("2010");
      c.assinaturas = assinaturasModelo21(b, 0);
      return deModelo(relatorioModelo21(b, *reg, TipoMaterial::Ambos, QDate(2010, 3, 31), c));
    };
    r[u("ANEXO IX")] = [b] {
      FiltroAnexoIX f;
      f.inicio = QDate(2010, 3, 1);
      f.fim = QDate(2010, 3, 31);
      QString erro;
      auto x = relatorioAnexoIX(b, f, &erro);
      return deAnexo(x, erro);
    };
    r[u("Quadro")] = [b] {
      FiltroAnexoPagamentos f;
      // This one covers January to March; the others cover March alone.
      f.inicio = QDate(2010, 1, 1);
      f.fim = QDate(2010, 3, 31);
      QString erro;
      auto x = relatorioAnexoPagamentos(b, f, &erro);
      return deAnexo(x, erro);
    };
    r[u("Quadro A")] = [b] {
      ParametrosQuadroA p;
      p.inicio = QDate(2010, 3, 1);
      p.fim = QDate(2010, 3, 31);
      p.empresa = 1;
      p.ano = QStringLiteral("2010");
      QString erro;
      auto x = relatorioQuadroA(b, p, &erro);
      return deAnexo(x, erro);
    };
    return r;
  }
};

TEST_F(CellFit, EveryAmountOfEveryReportAtItsLargestLiesWholeInItsCellOnOneLine) {
  const auto todos = relatorios();
  QTemporaryDir temporaria;
  // TCERJ_CELULAS_PASTA keeps the PDFs there, to look at them.
  const QString pasta = qEnvironmentVariable("TCERJ_CELULAS_PASTA", temporaria.path());
  int vistos = 0;
  for (const ItemCatalogo &item : catalogoAnexos()) {
    // Word models have no layout here; they are neither looked up nor counted.
    if (item.ehModeloWord())
      continue;
    SCOPED_TRACE(item.modelo.toStdString());
    const auto it = todos.find(item.modelo);
    ASSERT_NE(it, todos.end()) << "a report of the catalogue this test does not print";
    Pronto p = it->second();
    ASSERT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    int valoresNasLinhas = 0;
    // The main body and every section's rows are replaced, and the amounts of both go into one
    // count.
    if (p.corpo)
      p.corpo = comMaximos(*p.corpo, valoresNasLinhas);
    for (ReportSection &s : p.definicao.sections)
      if (s.rows)
        s.rows = comMaximos(*s.rows, valoresNasLinhas);
    EXPECT_GT(valoresNasLinhas, 0) << "the demo gives this report no amounts to print";
    const Falhas f = confere(p, QDir(pasta).filePath(item.modelo + QStringLiteral(".pdf")));
    ++vistos;
    // f.valores also counts amount texts derived from the rows, such as totals.
    EXPECT_GT(f.valores, 0);
    if (qEnvironmentVariableIsSet("TCERJ_CELULAS_PASTA"))
      std::printf("%s: %d amounts, %d cells, %d amounts in rows\n", qPrintable(item.modelo), f.valores, f.celulas,
                  valoresNasLinhas);
    // Only the first 12 failures are shown, with the totals of what was checked.
    EXPECT_TRUE(f.lista.isEmpty()) << f.lista.mid(0, 12).join(QLatin1Char('\n')).toStdString() << "\n("
                                   << f.lista.size() << " of " << f.valores << " amounts and " << f.celulas
                                   << " cells)";
  }
  // One per builder: the catalogue must have exactly 12 items that are not Word models.
  EXPECT_EQ(vistos, 12);
}

} // namespace
