#pragma once
// What the D200 model reports share beyond the page frame.
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "annexes/annex_frame.h"
#include "reports/report_definition.h"

namespace tcerj::d200 {

// The installation record's texts the models print.
struct Cliente {
  QString nome;   // CLNT1
  QString cidade; // CID
  QString ano;    // MEXER
};
std::optional<Cliente> leCliente(QSqlDatabase db, QString *erro);

// The frame of the database (logo, installation record), with its title and
// model line; nullopt with the reason when it could not be read.
std::optional<MolduraAnexo> moldura(QSqlDatabase db, const QString &titulo, int modelo, QString *erro);

// Puts a band under the page header the frame made.
void acrescentaAoCabecalho(ReportDefinition &d, const ReportBand &extra);

// The page footer of models 2 and 5: what the model adds (a running total),
// the signature boxes "Elaborado por", "Conferido por", "Visto" and "Data",
// and the model's line under them.
void rodapeComQuadros(ReportDefinition &d, const ReportBand &antes, const QVector<Signatario> &assinaturas,
                      const QString &linhaModelo);

// The signers of models 2 and 5 in the register, for the entity (0: the
// installation's): the accountant prepares ("ELABORADO" / "CONTADOR"), the
// finance secretary checks ("CONFERIDO" / "SECRETÁRIO DE FINANÇAS"), the
// mayor approves ("VISTO" / "PREFEITO MUNICIPAL"). Nobody registered: an
// empty box.
QVector<Signatario> assinantesDosQuadros(QSqlDatabase db, int empresa);

// "Deliberação TCE-RJ Nº 200/96 - Modelo N".
QString linhaDoModelo(int modelo);

// Texts of the reports, in Arial.
ReportElement texto(double x, double y, double w, double h, const QString &t, double tamanho = 9);

} // namespace tcerj::d200
