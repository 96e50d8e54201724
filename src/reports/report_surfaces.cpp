/*
 * Draws a laid-out page through the Superficie interface, on a QPainter or on the PDF writer.
 * ReportDocument::desenha checks each placed band to see whether it appears exactly as designed.
 * If it does and s.formas() is true, the band's fixed background is recorded once as a reusable
 * form and only its texts are drawn each time; otherwise the whole band is drawn. desenhaFaixa
 * places elements in mm and, guided by Parte and Camada, draws fills, frames, boxes, lines,
 * pictures and texts, putting the page total where "%2" stands. The painter surface scales mm to
 * pixels; the PDF surface passes mm on unchanged.
 */
#include "reports/detail/report_surfaces.h"

#include <QFontMetricsF>
#include <QPainter>

#include "reports/detail/report_support.h"
#include "reports/pdf_writer.h"
#include "reports/report_renderer.h"

namespace tcerj {

namespace detail {

// k_ is device pixels per mm, taken from the logical horizontal DPI and used for both axes: at 96
// dpi it is about 3.78.
SuperficiePintor::SuperficiePintor(QPainter &p) : p_(p), k_(p.device()->logicalDpiX() / 25.4) {}

void SuperficiePintor::preenche(const QRectF &r, const QColor &c) { p_.fillRect(px(r), c); }

void SuperficiePintor::caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) {
  p_.setPen(caneta(pena, cor));
  p_.setBrush(fundo.isValid() ? QBrush(fundo) : QBrush(Qt::NoBrush));
  p_.drawRect(px(r));
}

void SuperficiePintor::linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) {
  p_.setPen(caneta(pena, cor));
  p_.drawLine(a * k_, b * k_);
}

void SuperficiePintor::texto(const QRectF &r, const ReportElement &e, const QString &t) {
  QFont fonte = e.fontSpec.toQFont();
  const QRectF caixa = px(r);
  // Growing and one-line elements are not wrapped by the painter; all others wrap at word
  // boundaries inside the cell.
  const int quebraLinhas = e.growing || rpt::keepsOneLine(e) ? 0 : int(Qt::TextWordWrap);
  const int opcoes = int(e.alignment) | quebraLinhas;
  // As the PDF does: a line wider than the cell, or lines taller than it,
  // print in the size that fits.
  for (int tentativa = 0; tentativa < 40 && !t.isEmpty(); ++tentativa) {
    const QFontMetricsF fm(fonte, p_.device());
    const QRectF ocupa = fm.boundingRect(caixa, opcoes, t);
    // Width shrinks the font by the exact ratio. Height counts only when the text takes more than
    // one and a half lines, and then shrinks it by at most 10% per pass, so a tall text nears its
    // fit over several of the at most 40 tries. Example: 120 px of text in a 100 px cell gives a
    // scale of 0.833, so 10 pt becomes 8.33 pt and is measured again.
    double escala = 1;
    if (ocupa.width() > caixa.width() + 0.5 && ocupa.width() > 0)
      escala = caixa.width() / ocupa.width();
    if (ocupa.height() > fm.lineSpacing() * 1.5 && ocupa.height() > caixa.height() + 0.5)
      escala = qMin(escala, qMax(0.9, caixa.height() / ocupa.height()));
    // Stops once the text fits, or when the next size would fall below 1 pt.
    if (escala >= 1 || fonte.pointSizeF() * escala < 1)
      break;
    fonte.setPointSizeF(fonte.pointSizeF() * escala);
  }
  p_.setFont(fonte);
  p_.setPen(e.color);
  // TextDontClip lets text that is still too big after shrinking draw past the cell instead of
  // being cut off.
  p_.drawText(caixa, opcoes | Qt::TextDontClip, t);
}

void SuperficiePintor::figura(const QRectF &r, const QImage &img) { p_.drawImage(px(r), img); }

QRectF SuperficiePintor::px(const QRectF &mm) const {
  return QRectF(mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_);
}

QPen SuperficiePintor::caneta(double pena, const QColor &cor) const {
  // A pen width of zero or less gives no outline at all, not a hairline.
  return pena > 0 ? QPen(cor, pena * k_) : QPen(Qt::NoPen);
}

void SuperficiePdf::preenche(const QRectF &r, const QColor &c) { w_.fillRect(r, c); }

void SuperficiePdf::caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) {
  // The fill goes first so that the outline is stroked over it.
  if (fundo.isValid())
    w_.fillRect(r, fundo);
  w_.strokeRect(r, pena, cor);
}

void SuperficiePdf::linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) {
  w_.line(a, b, pena, cor);
}

void SuperficiePdf::texto(const QRectF &r, const ReportElement &e, const QString &t) {
  w_.text(r, e.fontSpec, e.alignment, !e.growing && !rpt::keepsOneLine(e), e.color, t);
}

void SuperficiePdf::figura(const QRectF &r, const QImage &img) { w_.image(r, img); }

// Forms are keyed by band and height, so uses of the same band at the same height share one
// recorded form. The form is recorded at the y of the first use and placed shifted by the
// difference afterwards: recorded at y 40 and used at y 100, it is placed with an offset of 60.
void SuperficiePdf::forma(const ReportBand *b, double altura, double y, const std::function<void()> &desenho) {
  const auto chave = qMakePair(b, altura);
  auto it = formas_.constFind(chave);
  if (it == formas_.cend()) {
    w_.beginForm();
    desenho();
    it = formas_.insert(chave, qMakePair(w_.endForm(), y));
  }
  w_.placeForm(it->first, y - it->second);
}

} // namespace detail

// ---------------------------------------------------------------- a laid-out page on a surface

using detail::comZeros;
using detail::kFolga;
using detail::kRecuoMoldura;

// True for a page-number element whose text still holds "%2", the page total, which a page drawn
// before the count is known gets only at the end.
bool ReportDocument::temContagem(const PlacedBand &f, int i) {
  return f.band->elements[i].value == ReportValue::PageNumber && f.texts[i].contains(QLatin1String("%2"));
}

void ReportDocument::desenha(const QVector<PlacedBand> &pagina, int paginas, detail::Superficie &s, Parte parte) const {
  for (const PlacedBand &f : pagina) {
    // A band drawn as it was laid out (nothing grown, pushed or split off)
    // looks the same every time but for its texts.
    bool igual = s.formas() && parte != Parte::Contagem && qAbs(f.height - f.band->height) < kFolga;
    // A band counts as unchanged only if it kept its designed height within kFolga and every
    // element is shown, not pushed down, and at its designed height. A Contagem pass never uses
    // forms, since it draws texts alone.
    for (int i = 0; igual && i < f.band->elements.size(); ++i)
      igual = f.shown[i] && f.offsets[i] == 0 && qAbs(f.heights[i] - f.band->elements[i].h) < kFolga;
    if (!igual) {
      desenhaFaixa(f, paginas, s, parte, Camada::Tudo);
      continue;
    }
    // The background goes into the form; the texts, which differ from row to row, are drawn over
    // it each time.
    s.forma(f.band, f.height, f.y, [&] { desenhaFaixa(f, paginas, s, parte, Camada::Fundo); });
    desenhaFaixa(f, paginas, s, parte, Camada::Textos);
  }
}

void ReportDocument::desenhaFaixa(const PlacedBand &f, int paginas, detail::Superficie &s, Parte parte,
                                  Camada camada) const {
  const double esquerda = def_->page.margins.left();
  const double largura = def_->page.contentWidth();
  const bool fundo = camada != Camada::Textos, textos = camada != Camada::Fundo;
  const ReportBand &b = *f.band;
  if (b.shading.isValid() && parte != Parte::Contagem && fundo)
    s.preenche(QRectF(esquerda, f.y, largura, f.height), b.shading);
  for (int i = 0; i < b.elements.size(); ++i) {
    if (!f.shown[i])
      continue;
    // SemContagem skips the page-count texts, Contagem draws only those, and Tudo draws
    // everything.
    if (parte != Parte::Tudo && temContagem(f, i) != (parte == Parte::Contagem))
      continue;
    const ReportElement &e = b.elements[i];
    // x is relative to the left margin and y to the band's top, moved down by how far the layout
    // pushed the element; the height is the grown one.
    const QRectF r(esquerda + e.x, f.y + e.y + f.offsets[i], e.w, f.heights[i]);
    switch (e.kind) {
    case ReportElement::Kind::Text: {
      if (e.fillColor.isValid() && fundo)
        s.preenche(r, e.fillColor);
      if (textos) {
        QString t = f.texts[i];
        if (e.value == ReportValue::PageNumber)
          t.replace(QLatin1String("%2"), comZeros(paginas, e.digits));
        // A framed text is inset by kRecuoMoldura on every side so that it keeps off the frame.
        const double recuo = e.frame ? kRecuoMoldura : 0;
        s.texto(r.adjusted(recuo, recuo, -recuo, -recuo), e, t);
      }
      if (e.frame && fundo)
        s.caixa(r, e.penWidth, e.color, QColor());
      break;
    }
    case ReportElement::Kind::Box:
      if (fundo)
        s.caixa(r, e.penWidth, e.color, e.fillColor);
      break;
    case ReportElement::Kind::Line:
      if (fundo)
        s.linha(r.topLeft(), QPointF(r.left() + e.w, r.top() + f.heights[i]), e.penWidth, e.color);
      break;
    case ReportElement::Kind::Image:
      if (fundo && !e.picture.isNull()) {
        QSizeF t = e.picture.size();
        // The picture is scaled to fit inside the cell with its proportions kept, and it sits at
        // the cell's top left corner.
        t.scale(r.size(), Qt::KeepAspectRatio);
        s.figura(QRectF(r.topLeft(), t), e.picture);
      }
      break;
    }
  }
}

} // namespace tcerj
