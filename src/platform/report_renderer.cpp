/*
 * Lays a report definition out into pages of placed bands and paints them. ReportEngine::layout
 * reads every row into memory, then Paginador walks the rows group by group. It measures each band
 * on a fixed 1200 dpi device, starts a new page when a band would pass the limit above the page
 * footer, and keeps running sums and counts for the report, the page and each group level.
 * ReportDocument keeps a shared copy of the definition with the pages and converts their
 * millimetres to the pixels of whatever device paintPage, pageImage or writePdf paints on.
 */
#include "platform/report_renderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextLayout>

#include "platform/report_formats.h"

namespace tcerj {

namespace {

// Text is measured once, on a device of this resolution, whatever device it is
// painted on later; growing texts keep the line breaks found here.
constexpr int kDpiMedida = 1200;
// Tolerance in mm for comparing positions, so a band ending exactly at the limit still counts as
// fitting.
constexpr double kFolga = 1e-6;
constexpr double kRecuoMoldura = 0.6; // mm between a frame and its text

// Built once: a 4x4 image whose resolution is set to 1200 dpi (about 47244 dots per metre), so
// font metrics taken on it are the same whatever the output device.
const QPaintDevice *dispositivoMedida() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.setDotsPerMeterX(qRound(kDpiMedida / 0.0254));
    i.setDotsPerMeterY(qRound(kDpiMedida / 0.0254));
    return i;
  }();
  return &img;
}

// At 1200 dpi, 1200 px is 25.4 mm, and 10 mm is about 472.4 px.
double pxParaMm(double px) { return px * 25.4 / kDpiMedida; }
double mmParaPx(double mm) { return mm * kDpiMedida / 25.4; }

// True for page numbers, row numbers, sums and counts, which depend on where the band lands;
// coloca resolves these again after any page break.
bool dinamico(ReportValue v) {
  return v != ReportValue::Constant && v != ReportValue::Field && v != ReportValue::Computed;
}

// An empty template gives the value alone; otherwise every "%1" is replaced, so "Total: %1" with
// "12" gives "Total: 12".
QString modelo(const QString &t, const QString &valor) {
  if (t.isEmpty())
    return valor;
  QString r = t;
  return r.replace(QLatin1String("%1"), valor);
}

// comZeros(7, 3) gives "007"; a number with more digits than asked keeps them all.
QString comZeros(int n, int digitos) {
  return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

// Strings are trimmed before conversion; a string that does not parse as a number adds 0 to the
// sums.
double numero(const QVariant &v) {
  if (v.metaType().id() == QMetaType::QString)
    return v.toString().trimmed().toDouble();
  return v.toDouble();
}

// Breaks a text into the lines it takes in the given width; returns the text with
// explicit line ends and its height.
QString quebra(const QString &texto, const QFont &fonte, double larguraMm, double &alturaMm) {
  // Each paragraph is laid out on its own, an empty one keeping a blank line. Trailing blanks are
  // chopped so right-aligned lines end at the edge. The height is the line spacing times the line
  // count: 3 lines at 200 px spacing are 600 px, 12.7 mm. An empty text still counts as one line.
  const QFontMetricsF fm(fonte, dispositivoMedida());
  const double largura = mmParaPx(larguraMm);
  QStringList linhas;
  const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                     .split(QLatin1Char('\n'));
  for (const QString &par : paragrafos) {
    if (par.isEmpty()) {
      linhas << QString();
      continue;
    }
    QTextLayout tl(par, fonte, dispositivoMedida());
    QTextOption opc;
    opc.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opc);
    tl.beginLayout();
    for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
      l.setLineWidth(largura);
      QString pedaco = par.mid(l.textStart(), l.textLength());
      while (pedaco.endsWith(QLatin1Char(' ')))
        pedaco.chop(1);
      linhas << pedaco;
    }
    tl.endLayout();
  }
  alturaMm = pxParaMm(fm.lineSpacing() * linhas.size());
  return linhas.join(QLatin1Char('\n'));
}

// Sums are keyed by upper-cased column name; soma runs once for each counted detail row.
struct Acumulado {
  QHash<QString, double> somas;
  int linhas = 0;
  void soma(const ReportRow &r, const QStringList &colunas) {
    ++linhas;
    for (const QString &c : colunas)
      somas[c] += numero(r.value(c));
  }
};

// Appends pages to the caller's vector; y_ is the cursor in mm from the top of the paper, with the
// top margin included.
class Paginador {
public:
  // The set drops duplicates; resolve looks sums up under the same upper-cased field name.
  Paginador(const ReportDefinition &d, QVector<QVector<PlacedBand>> &paginas)
      : d_(d), paginas_(paginas), grupos_(d.groups.size()) {
    QSet<QString> cols;
    auto junta = [&cols](const ReportBand &b) {
      for (const ReportElement &e : b.elements)
        if (e.value == ReportValue::Sum)
          cols.insert(e.field.toUpper());
    };
    junta(d.pageHeader);
    junta(d.title);
    junta(d.detail);
    junta(d.summary);
    junta(d.pageFooter);
    for (const ReportGroup &g : d.groups) {
      junta(g.header);
      junta(g.footer);
    }
    colunasSoma_ = QStringList(cols.begin(), cols.end());
    const QSizeF papel = d.page.sizeMm();
    alturaPapel_ = papel.height();
    // The lowest point a body band may reach: for A4 (297 mm), a 10 mm bottom margin and a 15 mm
    // footer, the limit is 272 mm.
    limite_ = alturaPapel_ - d.page.margins.bottom() - d.pageFooter.height;
  }

  // The first page opens with the first row so its header can show that row's fields, and with an
  // empty row when there are none. The summary gets level -1, so its group sums fall back to the
  // report totals. The last fechaPagina puts the footer on the final page.
  void executa(const QVector<ReportRow> &linhas, const std::function<void(int)> &progresso) {
    linhas_ = &linhas;
    progresso_ = progresso;
    novaPagina(linhas.isEmpty() ? ReportRow() : linhas.first());
    grupo(0, 0, linhas.size());
    const ReportRow ultima = linhas.isEmpty() ? ReportRow() : linhas.last();
    coloca(d_.summary, ultima, -1, false);
    fechaPagina();
  }

private:
  // A snapshot of all layout state, taken so a keep-together group can be undone and placed again.
  struct Estado {
    int paginas = 0, faixas = 0;
    double y = 0, inicioCorpo = 0;
    Acumulado relatorio, pagina;
    QVector<Acumulado> grupos;
    int numLinha = 0, numLinhaGrupo = 0;
    ReportRow ultima;
  };

  // paginas_ is never empty here, because executa opens a page before any group is placed.
  Estado salva() const {
    return {int(paginas_.size()), int(paginas_.last().size()), y_, inicioCorpo_, relatorio_,
            pagina_, grupos_, numLinha_, numLinhaGrupo_, ultima_};
  }
  // Truncating drops the pages and bands added since the snapshot, and restoring the accumulators
  // keeps rows from being counted twice on the second attempt.
  void restaura(const Estado &e) {
    paginas_.resize(e.paginas);
    paginas_.last().resize(e.faixas);
    y_ = e.y;
    inicioCorpo_ = e.inicioCorpo;
    relatorio_ = e.relatorio;
    pagina_ = e.pagina;
    grupos_ = e.grupos;
    numLinha_ = e.numLinha;
    numLinhaGrupo_ = e.numLinhaGrupo;
    ultima_ = e.ultima;
  }

  // True when nothing but the page header and title lies on the page.
  bool paginaLimpa() const { return y_ <= inicioCorpo_ + kFolga; }

  QString chave(int nivel, int i) const {
    const ReportGroup &g = d_.groups[nivel];
    const ReportRow &r = (*linhas_)[i];
    return g.key ? g.key(r) : formataCampo(r.value(g.field));
  }

  // Rows [ini, fim) share the keys of the groups outside `nivel`.
  void grupo(int nivel, int ini, int fim) {
    if (nivel == d_.groups.size()) {
      for (int i = ini; i < fim; ++i) {
        coloca(d_.detail, (*linhas_)[i], nivel - 1, true);
        if (progresso_ && !linhas_->isEmpty())
          progresso_(int((i + 1) * 100LL / linhas_->size()));
      }
      return;
    }
    for (int i = ini; i < fim;) {
      int j = i + 1;
      const QString k = chave(nivel, i);
      while (j < fim && chave(nivel, j) == k)
        ++j;
      emiteGrupo(nivel, i, j);
      i = j;
    }
  }

  // A forced new page is skipped on a clean page, so no blank page appears. A keep-together group
  // is laid out tentatively; if it spilled onto a new page, the state is restored and it is laid
  // out again from the top of a fresh page. If it is longer than a page, it then simply runs on.
  void emiteGrupo(int nivel, int ini, int fim) {
    const ReportGroup &g = d_.groups[nivel];
    const ReportRow &primeira = (*linhas_)[ini];
    if (g.newPage && !paginaLimpa())
      novaPagina(primeira);
    if (!g.keepTogether || paginaLimpa()) {
      corpoGrupo(nivel, ini, fim);
      return;
    }
    const Estado antes = salva();
    corpoGrupo(nivel, ini, fim);
    if (paginas_.size() > antes.paginas) {
      // It did not fit where it started: start it again at the top of a new page.
      restaura(antes);
      novaPagina(primeira);
      corpoGrupo(nivel, ini, fim);
    }
  }

  // This level's totals restart for each group. The group row number restarts only at the
  // innermost level. The header is measured with the group's first row and the footer with its
  // last.
  void corpoGrupo(int nivel, int ini, int fim) {
    const ReportGroup &g = d_.groups[nivel];
    grupos_[nivel] = Acumulado{};
    if (nivel == d_.groups.size() - 1)
      numLinhaGrupo_ = 0;
    coloca(g.header, (*linhas_)[ini], nivel, false);
    grupo(nivel + 1, ini, fim);
    coloca(g.footer, (*linhas_)[fim - 1], nivel, false);
  }

  // Group scope with a level out of range (-1 for the title and summary) falls back to the report
  // totals.
  const Acumulado &acumulado(ReportScope escopo, int nivel) const {
    switch (escopo) {
    case ReportScope::Group:
      if (nivel >= 0 && nivel < grupos_.size())
        return grupos_[nivel];
      return relatorio_;
    case ReportScope::Page:
      return pagina_;
    case ReportScope::Report:
      break;
    }
    return relatorio_;
  }

  // Elements other than text have no text. A page number replaces only "%1" here; "%2" waits for
  // paintPage, when the page count is known. So "Página %1 de %2" with 3 digits on the third page
  // becomes "Página 003 de %2".
  QString resolve(const ReportElement &e, const ReportRow &r, int nivel) const {
    if (e.kind != ReportElement::Kind::Text)
      return QString();
    switch (e.value) {
    case ReportValue::Constant:
      return e.text;
    case ReportValue::Field:
      return modelo(e.text, formataCampo(r.value(e.field), e.mask));
    case ReportValue::Computed:
      return modelo(e.text, e.compute ? e.compute(r) : QString());
    case ReportValue::PageNumber: {
      QString t = e.text.isEmpty() ? QStringLiteral("%1") : e.text;
      return t.replace(QLatin1String("%1"), comZeros(paginas_.size(), e.digits));
    }
    case ReportValue::RowNumber:
      return modelo(e.text, QString::number(numLinha_));
    case ReportValue::GroupRowNumber:
      return modelo(e.text, QString::number(numLinhaGrupo_));
    case ReportValue::Sum: {
      const double v = acumulado(e.scope, nivel).somas.value(e.field.toUpper());
      return modelo(e.text, e.mask.isEmpty() ? QString::number(v) : formataNumero(v, e.mask));
    }
    case ReportValue::Count:
      return modelo(e.text, QString::number(acumulado(e.scope, nivel).linhas));
    }
    return QString();
  }

  // Texts and heights of a band for a row; growing elements push down the
  // elements that start below them, and the band stretches to hold them all.
  PlacedBand mede(const ReportBand &b, const ReportRow &r, int nivel) const {
    PlacedBand p;
    p.band = &b;
    const int n = b.elements.size();
    p.texts.resize(n);
    p.offsets.fill(0, n);
    p.heights.resize(n);
    p.shown.fill(true, n);
    QVector<double> crescimento(n, 0);
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      p.heights[i] = e.h;
      p.texts[i] = resolve(e, r, nivel);
      if (e.kind == ReportElement::Kind::Text && e.growing) {
        const double recuo = e.frame ? kRecuoMoldura : 0;
        double altura = 0;
        p.texts[i] = quebra(p.texts[i], e.fontSpec.toQFont(), e.w - 2 * recuo, altura);
        altura += 2 * recuo;
        if (altura > e.h) {
          crescimento[i] = altura - e.h;
          p.heights[i] = altura;
        }
      }
    }
    double altura = b.height;
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      for (int g = 0; g < n; ++g) {
        if (g != i && crescimento[g] > 0 && e.y >= b.elements[g].y + b.elements[g].h - kFolga)
          p.offsets[i] = qMax(p.offsets[i], crescimento[g]);
      }
      if (e.kind != ReportElement::Kind::Line)
        altura = qMax(altura, e.y + p.offsets[i] + p.heights[i]);
    }
    const double esticado = altura - b.height;
    if (esticado > 0) {
      for (int i = 0; i < n; ++i)
        if (b.elements[i].stretching && b.elements[i].kind != ReportElement::Kind::Text)
          p.heights[i] += esticado;
    }
    p.height = altura;
    return p;
  }

  // Places the band at the cursor and moves the cursor below it.
  void acrescenta(PlacedBand p) {
    p.y = y_;
    y_ += p.height;
    paginas_.last().append(std::move(p));
  }

  // A hidden band still counts its row when conta is set, so sums and row numbers include rows
  // whose detail is not printed. The page break comes before counting, so the row enters the new
  // page's totals. Dynamic texts are then resolved again so they include this row and the page it
  // landed on; growing ones keep the text measured earlier, whose lines set the band's height. A
  // band still too tall is split over pages; when divide refuses, the band is placed running past
  // the limit.
  void coloca(const ReportBand &b, const ReportRow &r, int nivel, bool conta) {
    const bool imprime = !b.isEmpty() && (!b.printWhen || b.printWhen(r));
    if (!imprime) {
      if (conta)
        contaLinha(r);
      return;
    }
    PlacedBand p = mede(b, r, nivel);
    if (y_ + p.height > limite_ + kFolga && !paginaLimpa())
      novaPagina(r);
    if (conta)
      contaLinha(r);
    for (int i = 0; i < b.elements.size(); ++i)
      if (dinamico(b.elements[i].value) && !b.elements[i].growing)
        p.texts[i] = resolve(b.elements[i], r, nivel);
    // A band taller than a whole page (a long text) runs on over the next pages.
    while (y_ + p.height > limite_ + kFolga) {
      PlacedBand resto;
      if (!divide(p, limite_ - y_, resto))
        break;
      acrescenta(std::move(p));
      novaPagina(r);
      p = std::move(resto);
    }
    acrescenta(std::move(p));
  }

  // Splits a band with growing texts at `altura` mm: `p` keeps the lines that fit
  // (and the fixed elements), `resto` takes the other lines at its top, followed
  // by the elements that lay below them. False when nothing can be split off.
  bool divide(PlacedBand &p, double altura, PlacedBand &resto) const {
    const ReportBand &b = *p.band;
    const int n = b.elements.size();
    resto = p;
    bool dividiu = false;
    QVector<double> alturaResto(n, 0);
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      const bool cresce = e.kind == ReportElement::Kind::Text && e.growing && p.shown[i];
      if (!cresce) {
        resto.shown[i] = false;
        continue;
      }
      const double recuo = e.frame ? kRecuoMoldura : 0;
      const double linha = pxParaMm(QFontMetricsF(e.fontSpec.toQFont(), dispositivoMedida()).lineSpacing());
      const QStringList linhas = p.texts[i].split(QLatin1Char('\n'));
      const double topo = e.y + p.offsets[i];
      const int cabem = qMax(0, int((altura - topo - 2 * recuo + kFolga) / linha));
      if (cabem >= linhas.size()) {
        resto.shown[i] = false;
        continue;
      }
      dividiu = dividiu || cabem > 0 || topo > kFolga;
      p.texts[i] = linhas.mid(0, cabem).join(QLatin1Char('\n'));
      p.heights[i] = cabem * linha + 2 * recuo;
      if (cabem == 0)
        p.shown[i] = false;
      resto.texts[i] = linhas.mid(cabem).join(QLatin1Char('\n'));
      resto.heights[i] = (linhas.size() - cabem) * linha + 2 * recuo;
      resto.offsets[i] = -e.y;
      alturaResto[i] = resto.heights[i];
    }
    if (!dividiu)
      return false;
    // What lay below a growing text goes with the end of the text.
    double total = 0;
    // Fixed elements that were pushed down by growth move whole into resto, below the end of the
    // text. Stretching elements kept in p are cut off at the split. p then fills the space to
    // `altura` exactly.
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      if (p.offsets[i] > 0 && !(e.kind == ReportElement::Kind::Text && e.growing)) {
        double desloca = 0;
        for (int g = 0; g < n; ++g)
          if (alturaResto[g] > 0 && e.y >= b.elements[g].y + b.elements[g].h - kFolga)
            desloca = qMax(desloca, alturaResto[g] - b.elements[g].y - b.elements[g].h);
        p.shown[i] = false;
        resto.shown[i] = true;
        resto.offsets[i] = desloca;
      }
      if (resto.shown[i])
        total = qMax(total, e.y + resto.offsets[i] + resto.heights[i]);
      else if (e.stretching && p.shown[i])
        p.heights[i] = qMin(p.heights[i], altura - e.y - p.offsets[i]);
    }
    p.height = altura;
    resto.height = total;
    return true;
  }

  // Every group level sums every row; the last row is kept for the page footer.
  void contaLinha(const ReportRow &r) {
    ++numLinha_;
    ++numLinhaGrupo_;
    relatorio_.soma(r, colunasSoma_);
    pagina_.soma(r, colunasSoma_);
    for (Acumulado &g : grupos_)
      g.soma(r, colunasSoma_);
    ultima_ = r;
  }

  // The footer is pinned above the bottom margin wherever the body ended, and measured with the
  // last counted row, so page sums cover this page. It does nothing before the first page exists.
  void fechaPagina() {
    if (paginas_.isEmpty() || d_.pageFooter.isEmpty())
      return;
    PlacedBand p = mede(d_.pageFooter, ultima_, int(grupos_.size()) - 1);
    p.y = alturaPapel_ - d_.page.margins.bottom() - d_.pageFooter.height;
    paginas_.last().append(std::move(p));
  }

  // Closes the previous page first, then resets the page totals. The header appears on every page
  // with the coming row, and the title only below the first page's header. inicioCorpo_ marks
  // where the body starts, for paginaLimpa.
  void novaPagina(const ReportRow &proxima) {
    fechaPagina();
    paginas_.append(QVector<PlacedBand>());
    pagina_ = Acumulado{};
    y_ = d_.page.margins.top();
    if (!d_.pageHeader.isEmpty())
      acrescenta(mede(d_.pageHeader, proxima, int(grupos_.size()) - 1));
    if (paginas_.size() == 1 && !d_.title.isEmpty())
      acrescenta(mede(d_.title, proxima, -1));
    inicioCorpo_ = y_;
  }

  const ReportDefinition &d_;
  QVector<QVector<PlacedBand>> &paginas_;
  const QVector<ReportRow> *linhas_ = nullptr;
  std::function<void(int)> progresso_;
  QStringList colunasSoma_;
  double alturaPapel_ = 0, limite_ = 0;
  double y_ = 0, inicioCorpo_ = 0;
  Acumulado relatorio_, pagina_;
  QVector<Acumulado> grupos_;
  int numLinha_ = 0, numLinhaGrupo_ = 0;
  ReportRow ultima_;
};

// Zero margins: band positions already include the margins in mm (the top one in y_, the left one
// added in paintPage).
QPageLayout layoutDaPagina(const ReportPageSetup &s) {
  return QPageLayout(QPageSize(s.size), s.orientation, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

} // namespace

// Rows are all read before layout. The definition is copied into a shared pointer and Paginador
// works on that copy, so each PlacedBand::band points into memory the document keeps alive after
// the caller's definition is gone.
ReportDocument ReportEngine::layout(const ReportDefinition &definition, ReportRowSource &rows,
                                    const std::function<void(int)> &progress) {
  ReportDocument doc;
  doc.def_ = std::make_shared<const ReportDefinition>(definition);
  QVector<ReportRow> linhas;
  for (ReportRow r; rows.next(r);)
    linhas.append(r);
  Paginador(*doc.def_, doc.pages_).executa(linhas, progress);
  return doc;
}

// k is device pixels per mm, about 11.81 at 300 dpi. An index out of range paints nothing.
// save/restore leaves the painter as the caller had it.
void ReportDocument::paintPage(QPainter &p, int indice) const {
  if (!def_ || indice < 0 || indice >= pages_.size())
    return;
  const double k = p.device()->logicalDpiX() / 25.4;
  const double esquerda = def_->page.margins.left();
  const double largura = def_->page.contentWidth();
  auto px = [k](const QRectF &mm) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const PlacedBand &f : pages_[indice]) {
    const ReportBand &b = *f.band;
    if (b.shading.isValid())
      p.fillRect(px(QRectF(esquerda, f.y, largura, f.height)), b.shading);
    for (int i = 0; i < b.elements.size(); ++i) {
      if (!f.shown[i])
        continue;
      const ReportElement &e = b.elements[i];
      const QRectF r = px(QRectF(esquerda + e.x, f.y + e.y + f.offsets[i], e.w, f.heights[i]));
      const QPen caneta = e.penWidth > 0 ? QPen(e.color, e.penWidth * k) : QPen(Qt::NoPen);
      switch (e.kind) {
      case ReportElement::Kind::Text: {
        if (e.fillColor.isValid())
          p.fillRect(r, e.fillColor);
        QString t = f.texts[i];
        // The total page count is known only after layout, so "%2" is filled here.
        if (e.value == ReportValue::PageNumber)
          t.replace(QLatin1String("%2"), comZeros(pages_.size(), e.digits));
        p.setFont(e.fontSpec.toQFont());
        p.setPen(e.color);
        const double recuo = e.frame ? kRecuoMoldura * k : 0;
        // Growing texts already carry their line breaks from quebra and are not wrapped again;
        // fixed texts wrap inside their box. TextDontClip lets text reach past its box.
        const int quebraLinhas = e.growing ? 0 : int(Qt::TextWordWrap);
        p.drawText(r.adjusted(recuo, recuo, -recuo, -recuo),
                   int(e.alignment) | quebraLinhas | Qt::TextDontClip, t);
        if (e.frame) {
          p.setPen(caneta);
          p.setBrush(Qt::NoBrush);
          p.drawRect(r);
        }
        break;
      }
      case ReportElement::Kind::Box:
        p.setPen(caneta);
        p.setBrush(e.fillColor.isValid() ? QBrush(e.fillColor) : QBrush(Qt::NoBrush));
        p.drawRect(r);
        break;
      case ReportElement::Kind::Line: {
        p.setPen(caneta);
        // A line runs from its box's top left by its width and height, so h 0 is horizontal and w
        // 0 vertical.
        const double x1 = (esquerda + e.x) * k, y1 = (f.y + e.y + f.offsets[i]) * k;
        p.drawLine(QPointF(x1, y1), QPointF(x1 + e.w * k, y1 + f.heights[i] * k));
        break;
      }
      case ReportElement::Kind::Image:
        // Scaled to fit the box with its proportions kept, anchored at the top left.
        if (!e.picture.isNull()) {
          QSizeF s = e.picture.size();
          s.scale(r.size(), Qt::KeepAspectRatio);
          p.drawImage(QRectF(r.topLeft(), s), e.picture);
        }
        break;
      }
    }
  }
  p.restore();
}

// Without a definition, A4 is used: at 96 dpi that is 794 by 1123 px. The resolution is set on the
// image so paintPage's logicalDpiX gives `dpi` back.
QImage ReportDocument::pageImage(int indice, int dpi) const {
  const QSizeF mm = def_ ? def_->page.sizeMm() : QSizeF(210, 297);
  QImage img(qMax(1, qRound(mm.width() * dpi / 25.4)), qMax(1, qRound(mm.height() * dpi / 25.4)),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, indice);
  return img;
}

// Every page after the first starts with newPage. The result of end() tells whether the PDF was
// finished.
bool ReportDocument::writePdf(const QString &path, QString *error) const {
  if (!def_) {
    if (error)
      *error = QStringLiteral("Relatório vazio.");
    return false;
  }
  QPdfWriter w(path);
  w.setPageLayout(layoutDaPagina(def_->page));
  w.setTitle(def_->name);
  w.setCreator(QStringLiteral("TCE-RJ"));
  QPainter p;
  if (!p.begin(&w)) {
    if (error)
      *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path);
    return false;
  }
  for (int i = 0; i < pages_.size(); ++i) {
    if (i > 0)
      w.newPage();
    paintPage(p, i);
  }
  return p.end();
}

QPageLayout ReportDocument::pageLayout() const {
  return def_ ? layoutDaPagina(def_->page) : QPageLayout();
}

// Lays the report out without progress reports and writes it as a PDF.
bool salvaPdf(const ReportDefinition &definition, ReportRowSource &rows, const QString &path,
              QString *error) {
  return ReportEngine::layout(definition, rows).writePdf(path, error);
}

} // namespace tcerj
