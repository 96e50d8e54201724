#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "reports/detail/report_expressions.h"
#include "reports/report_definition.h"

// The checks made when a report is laid out: every field, group key, sum and
// total the report prints must exist in its rows or among its totals, and the
// totals' formulas must read and not depend on themselves. Internal to
// src/reports/.
namespace tcerj::detail {

struct Total {
  ReportTotal def;
  int secao = -1; // the section whose rows a column total sums
  ExprPtr expressao;
};

// The totals of a report by name, and the check of every name the report uses
// against its row sources and its totals.
class Nomes {
public:
  // `colunas`: the columns of each section's rows; none when the source
  // cannot tell them beforehand.
  Nomes(const ReportDefinition &d, const QVector<std::optional<QStringList>> &colunas);

  const QHash<QString, Total> &totais() const { return totais_; }
  // Every name that failed, in one message; empty when the report may be laid out.
  QString erro() const;

private:
  void registra(const ReportTotal &t, int secao);
  bool depende(const QString &alvo, const QString &nome, QStringList vistos) const;
  // A column the section's rows (or, outside a section, any section's rows) must have.
  void campo(const QString &nome, int secao, const QString &quem);
  void confere(const ReportBand &b, int secao);

  const ReportDefinition &d_;
  const QVector<std::optional<QStringList>> &colunas_;
  QHash<QString, Total> totais_;
  QStringList erros_;
};

} // namespace tcerj::detail
