#include "reports/detail/report_support.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <QTextLayout>

namespace tcerj::detail {

const QPaintDevice *dispositivoMedida() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.setDotsPerMeterX(qRound(kDpiMedida / 0.0254));
    i.setDotsPerMeterY(qRound(kDpiMedida / 0.0254));
    return i;
  }();
  return &img;
}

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

QString comZeros(int n, int digitos) {
  return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

QString quebra(const QString &texto, const QFont &fonte, double larguraMm, double &alturaMm) {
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

} // namespace tcerj::detail
