#pragma once
#include <QDate>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "reports/report_definition.h"

namespace tcerj {

// One person who signs an annex: the role printed over or before the name
// ("Responsável pela Contabilidade", "Elaborado por"), the name, the post and
// the registration number. Empty texts print empty (a signer not registered).
struct Signatario {
  QString papel;
  QString nome;
  QString cargo;
  QString matricula;
};

enum class EstiloAssinatura {
  Campos,  // one block per signer, one under the other: "papel: nome", "Cargo:",
           // "Matricula:", "Data:" and the line "Assinatura" (model 6)
  Quadros, // boxes side by side, headed by the role, with the rows "Nome",
           // "Matrícula" and "Assinatura", and a "Data" box (models 2, 5, 20)
  Linhas,  // a line to sign on per signer, side by side, the name and the post
           // (or the role) under it (table A, annex IX)
};

// The page frame of the D200 annex reports: the page header (logo,
// municipality or entity name, address, CNPJ, "Exercício:", page n of m and
// the report's title under them), the page footer with the model's line, and
// the signature block printed once, at the end.
//
//   auto m = MolduraAnexo::doBanco(db, &erro); // logo and CADCLI
//   m->titulo = "CONCILIAÇÃO BANCÁRIA";
//   m->rodape = "Deliberação TCE-RJ Nº 200/96 - Modelo 6";
//   m->assinaturas = {{"Responsável pela Contabilidade", nome, cargo, matricula}, ...};
//   m->aplica(definicao); // after the definition's page setup and summary are set
struct MolduraAnexo {
  QImage logo;       // LOGO of the first row of "select * from logo"; none: no picture
  QString nome;      // CADCLI.CLNT1, or the entity's name (Retorna_Entidade)
  QString endereco;  // CADCLI.ENDERE
  QString cnpj;      // CADCLI.CGC
  QString exercicio; // the working year (CADCLI.MEXER)
  QString titulo;    // "\n" breaks it in lines
  QString rodape;    // the model's line at the foot of every page
  QVector<Signatario> assinaturas;
  EstiloAssinatura estilo = EstiloAssinatura::Campos;
  QDate data;        // the "Data" of the signature block (the day it is printed)

  // The logo and the installation record of the database. nullopt, with the
  // database's reason in Portuguese, when either query fails; a database
  // without a logo or a client record gives empty fields.
  static std::optional<MolduraAnexo> doBanco(QSqlDatabase db, QString *erro = nullptr);

  // Sets the definition's page header and page footer to the frame, and puts
  // the signature block after its summary. The page setup must be final: the
  // frame takes the page's width.
  void aplica(ReportDefinition &d) const;
};

// The signature block alone, for a report that places it elsewhere (a page
// footer).
ReportBand blocoAssinaturas(const QVector<Signatario> &assinaturas, EstiloAssinatura estilo,
                            double largura, const QDate &data);

} // namespace tcerj
