/*
 * Turns a check result into a printable report: relatorioConferencia builds the layout and
 * linhasRelatorioConferencia the rows it prints, tied by the column names ARQUIVO, LINHA, CAMPO,
 * CONTEUDO and PROBLEMA that the group key and detail fields read. The page header repeats the
 * column titles at the same x positions as the detail fields, so moving a column means moving
 * both.
 */
#include "generation/check/check_report.h"

namespace tcerj {

const QString kTituloConferencia = QStringLiteral("CONFERÊNCIA DOS ARQUIVOS DO SIGFIS");

// A finding whose linha is 0 or less concerns the file as a whole and shows an empty cell.
QString textoLinha(const AchadoConferencia &a) { return a.linha > 0 ? QString::number(a.linha) : QString(); }

QString textoProblema(const AchadoConferencia &a) {
  return a.erroDeDado ? QStringLiteral("Erro nos dados: ") + a.descricao : a.descricao;
}

ReportDefinition relatorioConferencia(const ResultadoConferencia &r, const ParametrosConferencia &p) {
  using namespace rpt;
  const QString arial = QStringLiteral("Arial");
  ReportDefinition d;
  d.name = kTituloConferencia;
  d.page.size = QPageSize::A4;
  d.page.orientation = QPageLayout::Landscape;
  d.page.margins = QMarginsF(8, 8, 8, 8);
  // The columns start at fixed offsets 0, 23, 86 and 138; only the last column, the title and the
  // page number depend on this width, so a narrower page shrinks the Problema column first.
  const double largura = d.page.contentWidth();

  d.pageHeader = ReportBand(19);
  d.pageHeader << text(0, 0, largura - 60, 6, kTituloConferencia).font(arial, 12).bold()
               << pageNumber(largura - 60, 0, 60, 5).font(arial, 8).right()
               << text(0, 6.5, largura, 5,
                       QStringLiteral("Pasta: %1   Período: %2/%3   Unidade gestora: %4")
                           .arg(r.pasta)
                           .arg(p.mes, 2, 10, QLatin1Char('0'))
                           .arg(p.exercicio)
                           .arg(p.unidade.trimmed().isEmpty() ? QStringLiteral("(não informada)") : p.unidade))
                      .font(arial, 9)
               << text(0, 12, 20, 5, QStringLiteral("Linha")).font(arial, 8).bold().right()
               << text(23, 12, 62, 5, QStringLiteral("Campo")).font(arial, 8).bold()
               << text(86, 12, 50, 5, QStringLiteral("Conteúdo")).font(arial, 8).bold()
               << text(138, 12, largura - 138, 5, QStringLiteral("Problema")).font(arial, 8).bold()
               << line(0, 17.5, largura, 17.5).pen(0.3);

  d.title = ReportBand(8);
  // The summary lines are joined with line feeds into one text marked to grow, so a summary of
  // several lines is not cut to the band's height.
  d.title << text(0, 1, largura, 5, r.resumo().join(QLatin1Char('\n'))).font(arial, 9).bold().grows().top();

  ReportGroup arquivo;
  // The key is each row's ARQUIVO value, the same column linhasRelatorioConferencia fills first.
  arquivo.key = [](const ReportRow &row) { return row.value(QStringLiteral("ARQUIVO")).toString(); };
  arquivo.header = ReportBand(6);
  arquivo.header.shaded(QColor(0xD9, 0xD9, 0xD9));
  arquivo.header << text(1, 0.5, 16, 5, QStringLiteral("Arquivo:")).font(arial, 9).bold()
                 << field(18, 0.5, largura - 19, 5, QStringLiteral("ARQUIVO")).font(arial, 9);
  d.groups = {arquivo};

  d.detail = ReportBand(5);
  d.detail << field(0, 0.5, 20, 4, QStringLiteral("LINHA")).font(arial, 8).right()
           << field(23, 0.5, 62, 4, QStringLiteral("CAMPO")).font(arial, 8).grows()
           << field(86, 0.5, 50, 4, QStringLiteral("CONTEUDO")).font(arial, 8).grows()
           << field(138, 0.5, largura - 138, 4, QStringLiteral("PROBLEMA")).font(arial, 8).grows();

  d.pageFooter = ReportBand(3);
  d.pageFooter << line(0, 1.5, largura, 1.5).pen(0.3);
  return d;
}

ReportRowTable linhasRelatorioConferencia(const ResultadoConferencia &r) {
  ReportRowTable t({QStringLiteral("ARQUIVO"), QStringLiteral("LINHA"), QStringLiteral("CAMPO"),
                    QStringLiteral("CONTEUDO"), QStringLiteral("PROBLEMA")});
  for (const AchadoConferencia &a : r.achados)
    t.add({a.arquivo.isEmpty() ? QStringLiteral("(pasta)") : a.arquivo, textoLinha(a), a.nomeDoCampo(),
           a.conteudo.trimmed().isEmpty() && a.campo > 0 ? QStringLiteral("\"%1\"").arg(a.conteudo) : a.conteudo,
           textoProblema(a)});
  return t;
}

} // namespace tcerj
