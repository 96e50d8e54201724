#pragma once
// What the patrimony and stock models (11, 12, 17, 18, 20, 21) share: the
// rows of a query kept alive by the report that reads them, rows with columns
// worked out in code, the page frame with the municipality, and the signers
// kept in KVOR.INI.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "annexes/annex_frame.h"
#include "reports/column_table.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"

namespace tcerj {

struct SignatarioIni;

// The rows of a query that this source owns: prepared, every value bound by
// name (":DATA"), executed forward only. nullptr, with the database's reason
// in Portuguese, when it fails.
class LinhasConsulta : public ReportRowSource {
public:
  static std::shared_ptr<LinhasConsulta> executa(QSqlDatabase db, const QString &sql,
                                                 const QVariantMap &parametros, QString *erro);
  bool next(ReportRow &row) override { return fonte_->next(row); }
  std::optional<QStringList> columns() const override { return fonte_->columns(); }

private:
  std::unique_ptr<QSqlQuery> consulta_;
  std::unique_ptr<SqlQueryRowSource> fonte_;
};

// The rows of another source that pass a condition, each with columns added
// that are worked out from the row (a code and its group printed together, a
// constant unit of measure).
class LinhasDerivadas : public ReportRowSource {
public:
  struct Coluna {
    QString nome;
    std::function<QVariant(const ReportRow &)> valor;
  };
  LinhasDerivadas(std::shared_ptr<ReportRowSource> origem, QList<Coluna> colunas,
                  std::function<bool(const ReportRow &)> aceita = {});
  bool next(ReportRow &row) override;
  std::optional<QStringList> columns() const override;

private:
  std::shared_ptr<ReportRowSource> origem_;
  QList<Coluna> extras_;
  std::function<bool(const ReportRow &)> aceita_;
  std::shared_ptr<const ReportColumns> colunas_;
};

// A model's report ready to lay out (its lists carry their own rows), or why
// it could not be built.
struct RelatorioModelo {
  ReportDefinition definicao;
  QString erro;
  bool ok() const { return erro.isEmpty(); }
};

// Appends the band's elements under what `destino` already holds.
void empilha(ReportBand &destino, const ReportBand &origem, double espaco = 0);

// A column of a list, with the defaults of ListColumn.
inline ListColumn col(const QString &titulo, const QString &campo, double largura, const QString &mascara = {},
                      Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, const QString &total = {}) {
  return ListColumn{titulo, campo, largura, mascara, alinhamento, total};
}

// Column titles with a heading over some neighbouring columns ("Valor R$"
// over "Unitário" and "Global"): two rows, the other titles the full height.
struct FaixaTitulo {
  int primeira = 0; // index of the first column under the heading
  int quantas = 2;
  QString titulo;
};
ReportBand titulosComFaixas(const ColumnTable &t, const QVector<FaixaTitulo> &faixas, double altura = 10);

// The page frame of a model and what its pages print besides it.
struct ContextoPatrimonio {
  MolduraAnexo moldura; // logo, CADCLI's name, address and CNPJ, "Exercício:"
  QString cidade;       // CADCLI.CID, the "Município"
  int ano = 0;          // CADCLI.MEXER
  QString estoqueSetor; // CADCLI.ESTOQUE_SETOR: "1" for a stock held per sector
};
std::optional<ContextoPatrimonio> contextoPatrimonio(QSqlDatabase db, QString *erro);

// A signer of the patrimony and stock models: the keys of section DUVUD of
// the program folder's KVOR.INI. Opening the register of signers moves those
// keys into RESPONSAVEIS and drops them from the file; then the signer is the
// register's row of the same role for `empresa` (0: the installation's), so
// that the models do not lose their signatures.
Signatario signatarioDoIni(QSqlDatabase db, int empresa, const SignatarioIni &s, const QString &papel);

// "dd/mm/yyyy"
QString dataBarra(const QDate &d);

} // namespace tcerj
