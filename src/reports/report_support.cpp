/*
 * Measures and breaks report text on one fixed off-screen device, so line heights do not depend on
 * the screen or printer in use. quebra looks in a per-thread cache keyed by font, text and width,
 * and only on a miss calls quebraAgora. quebraAgora splits the text into paragraphs, wraps each
 * one with QTextLayout, and returns the lines joined by newlines along with their total height in
 * mm. cadaFaixa walks every band of a definition, top level and per section.
 */
#include "reports/detail/report_support.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextLayout>

namespace tcerj::detail {

// Built once on the first call and shared by every later caller; its dots per meter come from
// kDpiMedida, so metrics taken against it are the same whatever screen or printer is in use.
const QPaintDevice *dispositivoMedida() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.setDotsPerMeterX(qRound(kDpiMedida / 0.0254));
    i.setDotsPerMeterY(qRound(kDpiMedida / 0.0254));
    return i;
  }();
  return &img;
}

// Visits the page header, title, detail, summary and page footer, then each group's header and
// footer, then for each section its header, column header, detail, footer and group bands; empty
// bands are visited too.
void cadaFaixa(const ReportDefinition &d, const std::function<void(const ReportBand &)> &f) {
  for (const ReportBand *b : {&d.pageHeader, &d.title, &d.detail, &d.summary, &d.pageFooter})
    f(*b);
  for (const ReportGroup &g : d.groups) {
    f(g.header);
    f(g.footer);
  }
  for (const ReportSection &s : d.sections) {
    for (const ReportBand *b : {&s.header, &s.columnHeader, &s.detail, &s.footer})
      f(*b);
    for (const ReportGroup &g : s.groups) {
      f(g.header);
      f(g.footer);
    }
  }
}

// Left-pads with zeros: comZeros(7, 3) gives "007", and a number with more digits than asked for
// is not cut.
QString comZeros(int n, int digitos) {
  return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

namespace {

QString quebraAgora(const QString &texto, const QFont &fonte, double larguraMm, double &alturaMm) {
  const QFontMetricsF fm(fonte, dispositivoMedida());
  const double largura = mmParaPx(larguraMm);
  QStringList linhas;
  // Windows line ends become plain newlines first, so no "\r" is left at a paragraph's end; each
  // paragraph is then wrapped on its own.
  const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                     .split(QLatin1Char('\n'));
  for (const QString &par : paragrafos) {
    // An empty paragraph still counts as one line of height.
    if (par.isEmpty()) {
      linhas << QString();
      continue;
    }
    QTextLayout tl(par, fonte, dispositivoMedida());
    QTextOption opc;
    // A word wider than the cell is split mid-word instead of running past it.
    opc.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opc);
    tl.beginLayout();
    for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
      l.setLineWidth(largura);
      QString pedaco = par.mid(l.textStart(), l.textLength());
      // Trailing spaces left at the wrap point are dropped from each line's text.
      while (pedaco.endsWith(QLatin1Char(' ')))
        pedaco.chop(1);
      linhas << pedaco;
    }
    tl.endLayout();
  }
  // The height is the line spacing times the line count, converted to mm: three lines at 5 mm
  // spacing give 15 mm.
  alturaMm = pxParaMm(fm.lineSpacing() * linhas.size());
  return linhas.join(QLatin1Char('\n'));
}

// A text broken once is remembered: a list repeats its names, objects and
// programmes from row to row, and shaping a text is most of a long report's
// layout. Each thread keeps its own, up to a bound.
struct Chave {
  ReportFont fonte;
  QString texto;
  double largura;
  bool operator==(const Chave &o) const {
    return largura == o.largura && texto == o.texto && fonte == o.fonte;
  }
};

// Hashes the same fields operator== compares, with the three style flags packed into one int.
size_t qHash(const Chave &c, size_t semente = 0) {
  return qHashMulti(semente, c.texto, c.largura, c.fonte.family, c.fonte.size,
                    int(c.fonte.bold) | int(c.fonte.italic) << 1 | int(c.fonte.underline) << 2);
}

struct Quebrado {
  QString texto;
  double altura;
};

constexpr qsizetype kLembrados = 16384;

} // namespace

QString quebra(const QString &texto, const ReportFont &fonte, double larguraMm, double &alturaMm) {
  thread_local QHash<Chave, Quebrado> lembrados;
  Chave chave{fonte, texto, larguraMm};
  if (const auto it = lembrados.constFind(chave); it != lembrados.cend()) {
    alturaMm = it->altura;
    return it->texto;
  }
  const QString quebrado = quebraAgora(texto, fonte.toQFont(), larguraMm, alturaMm);
  // When the cache is full, it is emptied whole instead of losing single entries; the texts that
  // follow fill it again.
  if (lembrados.size() >= kLembrados)
    lembrados.clear();
  lembrados.insert(std::move(chave), {quebrado, alturaMm});
  return quebrado;
}

} // namespace tcerj::detail
