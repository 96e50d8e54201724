#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "reports/report_definition.h"
#include "reports/report_renderer.h"

namespace tcerj {

// An annex report ready to lay out: its definition and the rows of its main
// body (null for a report made of sections alone, each with its own rows).
// The report windows build one and show it; tests write it to a PDF.
struct RelatorioAnexo {
  ReportDefinition definicao;
  std::shared_ptr<ReportRowSource> linhas;

  ReportDocument documento(const std::function<void(int)> &progresso = {}) const;
  // False with the reason (a name the report lacks, a file not written).
  bool salvaPdf(const QString &caminho, QString *erro = nullptr) const;
};

// Runs a query with its bound values ("?" in order) and keeps its rows for a
// report. nullptr with the database's reason in Portuguese when it fails.
std::shared_ptr<ReportRowTable> linhasDaConsulta(QSqlDatabase db, const QString &sql,
                                                 const QVariantList &valores, QString *erro);

// The same, with the rows fetched on a thread of their own (its own connection
// to the same database) while the report is laid out, for the long lists. The
// query is prepared and executed before this returns: nullptr with the reason
// when that fails. A fetch that fails midway makes the layout fail with
// `falha` followed by the database's reason. The rows are read once and not
// kept (a report laid out a second time from them fails, saying so). Where a
// second connection cannot be opened, the rows are read here, as
// linhasDaConsulta does.
std::shared_ptr<ReportRowSource> linhasDaConsultaAoLado(QSqlDatabase db, const QString &sql,
                                                       const QVariantList &valores, QString *erro,
                                                       const QString &falha = {});

// The rows of `fonte` as they come, each with columns more: `nomes`, whose
// values a calculation gives from the row (put in front of the row's own
// values, or after them). The calculation may keep state from row to row (a
// counter, the row before): a new one is made each time the rows start from
// the top.
using CalculoDeLinha = std::function<QVariantList(const ReportRow &)>;
std::shared_ptr<ReportRowSource> comColunas(std::shared_ptr<ReportRowSource> fonte, const QStringList &nomes,
                                            std::function<CalculoDeLinha()> novoCalculo, bool naFrente = false);

} // namespace tcerj
