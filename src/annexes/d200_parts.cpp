/*
 * Reads the installation record and the page frame that the D200 model reports print, and builds
 * the layout parts they share: a band added under the frame's page header, a page footer with
 * signature boxes and the model line, and the three signers of those boxes from the register.
 * Database reads give nullopt with the database's reason in `erro`. The layout helpers edit a
 * ReportDefinition in place, shifting the elements they add below whatever is already there.
 */
#include "annexes/d200_parts.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/database_error.h"
#include "responsible/report_signers.h"

namespace tcerj::d200 {

std::optional<Cliente> leCliente(QSqlDatabase db, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Only the first row of CADCLI is read; an empty table gives a Cliente of empty texts, not an
  // error.
  if (!q.exec(QStringLiteral("SELECT CLNT1, CID, MEXER FROM CADCLI"))) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return std::nullopt;
  }
  Cliente c;
  if (q.next()) {
    c.nome = q.value(0).toString();
    c.cidade = q.value(1).toString();
    c.ano = q.value(2).toString();
  }
  return c;
}

std::optional<MolduraAnexo> moldura(QSqlDatabase db, const QString &titulo, int modelo, QString *erro) {
  // A failed read of the frame passes on doBanco's nullopt, with its reason already in `erro`;
  // only the title and the footer line are set here.
  std::optional<MolduraAnexo> m = MolduraAnexo::doBanco(db, erro);
  if (!m)
    return std::nullopt;
  m->titulo = titulo;
  m->rodape = linhaDoModelo(modelo);
  return m;
}

void acrescentaAoCabecalho(ReportDefinition &d, const ReportBand &extra) {
  const double topo = d.pageHeader.height;
  // Elements are taken by value, so `extra` keeps its own coordinates; each one moves down by the
  // old header height, e.g. a header 30 high and an element at y 2 gives y 32.
  for (ReportElement e : extra.elements) {
    e.y += topo;
    d.pageHeader << e;
  }
  d.pageHeader.height = topo + extra.height;
}

void rodapeComQuadros(ReportDefinition &d, const ReportBand &antes, const QVector<Signatario> &assinaturas,
                      const QString &linhaModelo) {
  const double largura = d.page.contentWidth();
  ReportBand r;
  for (const ReportElement &e : antes.elements)
    r << e;
  // A gap of 1 separates the model's band, the boxes and the closing line. For example, with
  // `antes` 10 high and boxes 40 high, the boxes start at 11, the line is at 52, the text runs
  // from 52.5 to 57.5 and the band is 58 high.
  double y = antes.height + 1;
  const ReportBand quadros = blocoAssinaturas(assinaturas, EstiloAssinatura::Quadros, largura, QDate());
  for (ReportElement e : quadros.elements) {
    e.y += y;
    r << e;
  }
  y += quadros.height + 1;
  r << rpt::line(0, y, largura, y);
  r << texto(0, y + 0.5, largura, 5, linhaModelo, 8).italic();
  r.height = y + 6;
  d.pageFooter = r;
}

QVector<Signatario> assinantesDosQuadros(QSqlDatabase db, int empresa) {
  struct Papel {
    const char *papel, *relat, *resp;
  };
  // The fixed order of this table is the left-to-right order of the boxes; the UTF-8 conversion
  // keeps the accented register names intact.
  const Papel papeis[] = {{"Elaborado por", "ELABORADO", "CONTADOR"},
                          {"Conferido por", "CONFERIDO", "SECRETÁRIO DE FINANÇAS"},
                          {"Visto", "VISTO", "PREFEITO MUNICIPAL"}};
  QVector<Signatario> r;
  for (const Papel &p : papeis) {
    const AssinantesRelatorio a =
        assinantesDoRelatorio(db, empresa, QString::fromUtf8(p.relat), QString::fromUtf8(p.resp));
    r.append({QString::fromUtf8(p.papel), a.coluna(QStringLiteral("NOME")), a.coluna(QStringLiteral("CARGO")),
              a.coluna(QStringLiteral("MATRICULA"))});
  }
  return r;
}

QString linhaDoModelo(int modelo) { return QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo %1").arg(modelo); }

ReportElement texto(double x, double y, double w, double h, const QString &t, double tamanho) {
  return rpt::text(x, y, w, h, t).font(QStringLiteral("Arial"), tamanho);
}

} // namespace tcerj::d200
