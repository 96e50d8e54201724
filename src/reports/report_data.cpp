/*
 * Turns three kinds of row source (an in-memory table, an executed SQL query and an item model)
 * into ReportRow values that share one ReportColumns per source. Names are resolved once through a
 * case-insensitive index, and each row carries only its values. Each source is read once: next()
 * fills the caller's row until it returns false.
 */
#include "reports/report_data.h"

#include <QAbstractItemModel>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tcerj {

// Walking backwards lets the earlier column overwrite later ones: for [ID, NOME, id], "ID" ends at
// index 0.
ReportColumns::ReportColumns(const QStringList &nomes) : nomes_(nomes) {
  // A repeated name finds its first column, as a query's value(name) does.
  for (int i = nomes_.size() - 1; i >= 0; --i)
    indice_.insert(nomes_[i].toUpper(), i);
}

QVariant ReportRow::value(const QString &coluna) const {
  if (!colunas_)
    return {};
  const int i = colunas_->indexOf(coluna);
  return i < 0 ? QVariant() : valores_.value(i);
}

ReportRowTable::ReportRowTable(const QStringList &colunas)
    : colunas_(std::make_shared<const ReportColumns>(colunas)) {}

ReportRowTable &ReportRowTable::add(const QVariantList &valores) {
  // Short rows are padded with invalid values up to the column count; extra values are kept as
  // given.
  QVariantList v = valores;
  while (v.size() < colunas_->names().size())
    v.append(QVariant());
  linhas_.append(ReportRow(colunas_, v));
  return *this;
}

bool ReportRowTable::next(ReportRow &row) {
  if (pos_ >= linhas_.size())
    return false;
  row = linhas_[pos_++];
  return true;
}

SqlQueryRowSource::SqlQueryRowSource(QSqlQuery &query) : query_(query) {
  const QSqlRecord r = query_.record();
  QStringList nomes;
  for (int i = 0; i < r.count(); ++i)
    nomes << r.fieldName(i);
  colunas_ = std::make_shared<const ReportColumns>(nomes);
}

bool SqlQueryRowSource::next(ReportRow &row) {
  if (!query_.next())
    return false;
  const int n = colunas_->names().size();
  QVariantList v;
  v.reserve(n);
  for (int i = 0; i < n; ++i)
    v.append(query_.value(i));
  row = ReportRow(colunas_, v);
  return true;
}

ModelRowSource::ModelRowSource(const QAbstractItemModel &model) : model_(model) {
  QStringList nomes;
  for (int c = 0; c < model_.columnCount(); ++c)
    nomes << model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  colunas_ = std::make_shared<const ReportColumns>(nomes);
}

bool ModelRowSource::next(ReportRow &row) {
  // The row count is read on every call, so rows added to the model during reading are still
  // reached.
  if (linha_ >= model_.rowCount())
    return false;
  QVariantList v;
  for (int c = 0; c < colunas_->names().size(); ++c)
    v.append(model_.data(model_.index(linha_, c), Qt::EditRole));
  ++linha_;
  row = ReportRow(colunas_, v);
  return true;
}

} // namespace tcerj
