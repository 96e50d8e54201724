#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

#include "reports/report_definition.h"

class QPainter;
class QPen;

// What a laid-out page is drawn on. Internal to src/reports/.
namespace tcerj {
class PdfWriter;
}

namespace tcerj::detail {

// What a page is drawn on: the painter of the preview and the printer, or the
// PDF writer. Measures in mm from the paper's top left corner.
class Superficie {
public:
  virtual ~Superficie() = default;
  virtual void preenche(const QRectF &r, const QColor &c) = 0;
  virtual void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) = 0;
  virtual void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) = 0;
  virtual void texto(const QRectF &r, const ReportElement &e, const QString &t) = 0;
  virtual void figura(const QRectF &r, const QImage &img) = 0;
  // Whether what does not change in a band (fills, frames, boxes, lines,
  // pictures) is drawn once and placed again wherever the band repeats.
  virtual bool formas() const { return false; }
  // Places the drawing of band `b` (of this height) at `y`, drawing it with
  // `desenho` the first time.
  virtual void forma(const ReportBand *, double, double, const std::function<void()> &desenho) { desenho(); }
};

// The preview's and the printer's: a QPainter on any device, scaled by the
// device's resolution.
class SuperficiePintor : public Superficie {
public:
  explicit SuperficiePintor(QPainter &p);
  void preenche(const QRectF &r, const QColor &c) override;
  void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) override;
  void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) override;
  void texto(const QRectF &r, const ReportElement &e, const QString &t) override;
  void figura(const QRectF &r, const QImage &img) override;

private:
  QRectF px(const QRectF &mm) const;
  QPen caneta(double pena, const QColor &cor) const;
  QPainter &p_;
  const double k_;
};

// A PDF file's, through our own writer; the unchanging part of a band becomes
// a form drawn once.
class SuperficiePdf : public Superficie {
public:
  explicit SuperficiePdf(PdfWriter &w) : w_(w) {}
  void preenche(const QRectF &r, const QColor &c) override;
  void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) override;
  void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) override;
  void texto(const QRectF &r, const ReportElement &e, const QString &t) override;
  void figura(const QRectF &r, const QImage &img) override;
  bool formas() const override { return true; }
  void forma(const ReportBand *b, double altura, double y, const std::function<void()> &desenho) override;

private:
  PdfWriter &w_;
  QHash<QPair<const ReportBand *, double>, QPair<int, double>> formas_; // (form, y it was drawn at)
};

} // namespace tcerj::detail
