#pragma once
#include <QFont>
#include <QString>
#include <functional>

#include "reports/report_definition.h"

class QPaintDevice;

// What the engine's files share: the one resolution text is measured at, the
// tolerances of the layout, line breaking, page numbers as printed and the
// walk over every band of a definition. Internal to src/reports/.
namespace tcerj::detail {

// Text is measured once, on a device of this resolution, whatever device it is
// painted on later; growing texts keep the line breaks found here.
constexpr int kDpiMedida = 1200;
constexpr double kFolga = 1e-6;
constexpr double kRecuoMoldura = 0.6; // mm between a frame and its text

const QPaintDevice *dispositivoMedida();

inline double pxParaMm(double px) { return px * 25.4 / kDpiMedida; }
inline double mmParaPx(double mm) { return mm * kDpiMedida / 25.4; }

// Every band of a report: page frame, main body and groups, sections and
// their groups.
void cadaFaixa(const ReportDefinition &d, const std::function<void(const ReportBand &)> &f);

QString comZeros(int n, int digitos);

// Breaks a text into the lines it takes in the given width; returns the text with
// explicit line ends and its height.
QString quebra(const QString &texto, const ReportFont &fonte, double larguraMm, double &alturaMm);

} // namespace tcerj::detail
