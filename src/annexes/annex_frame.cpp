/*
 * Builds the page frame of an annex report: doBanco reads the logo and the installation record,
 * aplica writes the page header, the page footer and, after the summary, the signature block, and
 * blocoAssinaturas lays that block out in one of three styles. Every position is in millimetres
 * relative to the band, so aplica must run after the page setup and the summary are final. A
 * failed query in doBanco gives nullopt and a message in `erro`.
 */
#include "annexes/annex_frame.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "reports/report_formats.h"
#include "data/table_gateway.h"

namespace tcerj {

using namespace rpt;

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr double kLogo = 22;        // mm, width and height of the logo's box
constexpr double kColunaDireita = 48; // mm, "Exercício" and the page number
constexpr double kLinhaTitulo = 6;  // mm per line of the title

// Every text of the frame uses Arial, 9 points unless a size is given.
ReportElement texto(double x, double y, double w, double h, const QString &t, double tamanho = 9) {
  return text(x, y, w, h, t).font(kArial, tamanho);
}

} // namespace

std::optional<MolduraAnexo> MolduraAnexo::doBanco(QSqlDatabase db, QString *erro) {
  MolduraAnexo m;
  QSqlQuery logo(db);
  if (!logo.exec(QStringLiteral("select * from logo"))) {
    if (erro)
      *erro = mensagemDoBanco(logo.lastError());
    return std::nullopt;
  }
  // Only the first row's LOGO is decoded; bytes that are not an image give a null QImage, and the
  // header then has no picture.
  if (logo.next())
    m.logo = QImage::fromData(logo.value(QStringLiteral("LOGO")).toByteArray());
  logo.finish();
  QSqlQuery cli(db);
  if (!cli.exec(QStringLiteral("SELECT * FROM CADCLI"))) {
    if (erro)
      *erro = mensagemDoBanco(cli.lastError());
    return std::nullopt;
  }
  if (cli.next()) {
    m.nome = cli.value(QStringLiteral("CLNT1")).toString();
    m.endereco = cli.value(QStringLiteral("ENDERE")).toString();
    m.cnpj = cli.value(QStringLiteral("CGC")).toString();
    m.exercicio = cli.value(QStringLiteral("MEXER")).toString();
  }
  return m;
}

void MolduraAnexo::aplica(ReportDefinition &d) const {
  const double largura = d.page.contentWidth();
  // The name column starts 3 mm after the logo's box, or at the left edge without a logo; with a
  // content width of 190 and a logo, x is 25 and the middle column is 190 - 25 - 48 = 117.
  const double x = logo.isNull() ? 0 : kLogo + 3;
  const double meio = largura - x - kColunaDireita;
  // "A\nB" counts one newline, so two lines and a 12 mm title.
  const int linhasTitulo = titulo.isEmpty() ? 0 : int(titulo.count(QLatin1Char('\n'))) + 1;
  const double alturaTitulo = linhasTitulo * kLinhaTitulo;

  // Logo box, 2 mm under it, the title and 2 mm after it: a two-line title gives 22 + 2 + 12 + 2 =
  // 38 mm, no title 24 mm.
  ReportBand cabecalho(kLogo + 2 + alturaTitulo + (linhasTitulo > 0 ? 2 : 0));
  if (!logo.isNull())
    cabecalho << image(0, 0, kLogo, kLogo, logo);
  cabecalho << texto(x, 0, meio, 6, nome, 11).bold();
  cabecalho << texto(x, 7, meio, 5, endereco);
  // The "CNPJ: " prefix is printed only with a CNPJ; otherwise the element is still placed, with
  // empty text.
  cabecalho << texto(x, 12, meio, 5, cnpj.isEmpty() ? QString() : QStringLiteral("CNPJ: ") + cnpj);
  cabecalho << texto(largura - kColunaDireita, 0, kColunaDireita, 5,
                     QStringLiteral("Exercício: ") + exercicio).right();
  cabecalho << pageNumber(largura - kColunaDireita, 6, kColunaDireita, 5).font(kArial, 9).right();
  cabecalho << line(0, kLogo + 1, largura, kLogo + 1);
  if (linhasTitulo > 0)
    cabecalho << texto(0, kLogo + 2, largura, alturaTitulo, titulo, 12).bold().center();
  d.pageHeader = cabecalho;

  // The footer rule and the model's line, which leaves the right column's width free.
  ReportBand rodapePagina(7);
  rodapePagina << line(0, 0.5, largura, 0.5);
  rodapePagina << texto(0, 1.5, largura - kColunaDireita, 5, rodape, 8).italic();
  d.pageFooter = rodapePagina;

  // Without signers the header and footer are still set and the summary is left as it was.
  if (assinaturas.isEmpty())
    return;
  const ReportBand bloco = blocoAssinaturas(assinaturas, estilo, largura, data);
  // The block starts 6 mm under the summary and its elements are shifted down by that much: a 40
  // mm summary and two Campos signers (52 mm) give topo 46 and a summary 98 mm high.
  const double topo = d.summary.height + 6;
  if (!d.summary.elements.isEmpty())
    d.summary.breaks << topo; // the summary may stay on a page the signatures do not fit on
  for (ReportElement e : bloco.elements) {
    e.y += topo;
    d.summary << e;
  }
  d.summary.height = topo + bloco.height;
}

ReportBand blocoAssinaturas(const QVector<Signatario> &assinaturas, EstiloAssinatura estilo,
                            double largura, const QDate &data) {
  const QString dia = formataData(data);
  ReportBand b;
  switch (estilo) {
  case EstiloAssinatura::Campos: {
    // Each signer takes 26 mm: a 24 mm box and 2 mm of space, so the height is 26 per signer and 0
    // with none.
    constexpr double kBloco = 26;
    double y = 0;
    for (const Signatario &s : assinaturas) {
      b << box(0, y, largura, kBloco - 2);
      b << texto(2, y + 1, largura - 4, 5, s.papel + QStringLiteral(": ") + s.nome).bold();
      b << texto(2, y + 7, largura * 0.6, 5, QStringLiteral("Cargo: ") + s.cargo);
      b << texto(largura * 0.6, y + 7, largura * 0.4 - 2, 5, QStringLiteral("Matricula: ") + s.matricula);
      b << texto(2, y + 14, 50, 5, QStringLiteral("Data: ") + dia);
      b << line(largura * 0.45, y + 18, largura - 4, y + 18);
      b << texto(largura * 0.45, y + 18.5, largura * 0.55 - 4, 4, QStringLiteral("Assinatura"), 8).center();
      y += kBloco;
    }
    b.height = y;
    break;
  }
  case EstiloAssinatura::Quadros: {
    const double wData = 30;
    // The width left after the 30 mm "Data" column is shared equally; qMax keeps an empty list
    // from dividing by zero. With 190 mm and two signers each box is 80 mm.
    const double w = (largura - wData) / qMax(1, int(assinaturas.size()));
    const double rotulo = 20;
    double x = 0;
    for (const Signatario &s : assinaturas) {
      b << texto(x, 0, w, 5, s.papel).bold().center().framed();
      const QString linhas[][2] = {{QStringLiteral("Nome"), s.nome},
                                   {QStringLiteral("Matrícula"), s.matricula},
                                   {QStringLiteral("Assinatura"), QString()}};
      // The 5 mm role heading plus three 7 mm rows reach 26 mm, the band's height and the height
      // of the "Data" box (5 + 21).
      double y = 5;
      for (const auto &l : linhas) {
        b << texto(x, y, rotulo, 7, l[0], 8).framed();
        b << texto(x + rotulo, y, w - rotulo, 7, l[1]).framed();
        y += 7;
      }
      x += w;
    }
    b << texto(x, 0, wData, 5, QStringLiteral("Data")).bold().center().framed();
    b << texto(x, 5, wData, 21, dia).center().framed();
    b.height = 26;
    break;
  }
  case EstiloAssinatura::Linhas: {
    // Each signer gets an equal share, with the signing line inset 8 mm on both sides; the role
    // stands in when the post is empty.
    const double w = largura / qMax(1, int(assinaturas.size()));
    double x = 0;
    for (const Signatario &s : assinaturas) {
      b << line(x + 8, 12, x + w - 8, 12);
      b << texto(x, 13, w, 5, s.nome).center();
      b << texto(x, 18, w, 5, s.cargo.isEmpty() ? s.papel : s.cargo, 8).center();
      x += w;
    }
    b.height = 24;
    break;
  }
  }
  return b;
}

} // namespace tcerj
