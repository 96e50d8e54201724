#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

class QSqlQuery;
class QAbstractItemModel;

namespace tcerj {

// The columns of a row source, shared by all its rows. Names are found without
// regard to case, as the database reports them upper-cased.
class ReportColumns {
public:
  explicit ReportColumns(const QStringList &nomes = {});
  int indexOf(const QString &nome) const { return indice_.value(nome.toUpper(), -1); }
  const QStringList &names() const { return nomes_; }

private:
  QStringList nomes_;
  QHash<QString, int> indice_;
};

// One row fed to a report: values by column name.
class ReportRow {
public:
  ReportRow() = default;
  ReportRow(std::shared_ptr<const ReportColumns> colunas, QVariantList valores)
      : colunas_(std::move(colunas)), valores_(std::move(valores)) {}

  // An unknown column gives an invalid QVariant (printed empty).
  QVariant value(const QString &coluna) const;
  QVariant value(int i) const { return valores_.value(i); }
  int size() const { return valores_.size(); }
  bool isEmpty() const { return valores_.isEmpty(); }
  // The columns the row shares with the others of its source.
  const ReportColumns *columns() const { return colunas_.get(); }

private:
  std::shared_ptr<const ReportColumns> colunas_;
  QVariantList valores_;
};

// Where a report's rows come from. Read once, front to back.
class ReportRowSource {
public:
  virtual ~ReportRowSource() = default;
  // Fills the next row; false at the end.
  virtual bool next(ReportRow &row) = 0;
  // The column names every row has, so that a report can check the names it
  // uses before it is laid out; nullopt when the source cannot tell.
  virtual std::optional<QStringList> columns() const { return std::nullopt; }
  // Why the rows stopped before their end (a query that failed midway); empty
  // when they ended normally. A report whose source failed is not laid out.
  virtual QString error() const { return {}; }
  // How many rows are still to come, when the source knows; -1 otherwise.
  virtual int remaining() const { return -1; }
  // Back to the first row, for a report laid out again (the preview, then a
  // file). False when rows were taken already and cannot be given again (a
  // query fetched once); a source that has nothing to do says true.
  virtual bool rewind() { return true; }
};

// Rows kept in memory: built by code (tests, computed reports, the in-memory table).
class ReportRowTable : public ReportRowSource {
public:
  explicit ReportRowTable(const QStringList &colunas);
  ReportRowTable &add(const QVariantList &valores);
  int count() const { return linhas_.size(); }
  const ReportRow &at(int i) const { return linhas_[i]; }
  bool next(ReportRow &row) override;
  bool rewind() override {
    pos_ = 0;
    return true;
  }
  std::optional<QStringList> columns() const override { return colunas_->names(); }
  int remaining() const override { return int(linhas_.size()) - pos_; }

private:
  std::shared_ptr<const ReportColumns> colunas_;
  QVector<ReportRow> linhas_;
  int pos_ = 0;
};

// The rows of an executed query, read forward from where it stands.
class SqlQueryRowSource : public ReportRowSource {
public:
  explicit SqlQueryRowSource(QSqlQuery &query);
  bool next(ReportRow &row) override;
  std::optional<QStringList> columns() const override { return colunas_->names(); }

private:
  QSqlQuery &query_;
  std::shared_ptr<const ReportColumns> colunas_;
};

// The rows of a table model, top to bottom; columns named by the horizontal
// header (Qt::DisplayRole), values read with Qt::EditRole.
class ModelRowSource : public ReportRowSource {
public:
  explicit ModelRowSource(const QAbstractItemModel &model);
  bool next(ReportRow &row) override;
  std::optional<QStringList> columns() const override { return colunas_->names(); }

private:
  const QAbstractItemModel &model_;
  std::shared_ptr<const ReportColumns> colunas_;
  int linha_ = 0;
};

// A source with no rows: reports whose body is only headers and a summary.
class EmptyRowSource : public ReportRowSource {
public:
  bool next(ReportRow &) override { return false; }
  int remaining() const override { return 0; }
};

} // namespace tcerj
