#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace tcerj {

// ---------------------------------------------------------------- the catalogue

// One annex of the catalogue of deliberation 200/96: its MODELO and DESCRICAO
// as the list shows them and, for the court's Word models, the file that is
// copied to the data folder and opened; the others are report windows.
struct ItemCatalogo {
  QString modelo;
  QString descricao;
  QString arquivoWord; // "Modelo.01.doc"; empty for a report of this program
  bool ehModeloWord() const { return !arquivoWord.isEmpty(); }
};

// The 27 annexes, in the list's order.
const QVector<ItemCatalogo> &catalogoAnexos();

// "01 - Janeiro" ... "12 - Dezembro".
QStringList mesesDeReferencia();

// ---------------------------------------------------------------- month period

// The period texts of a reference month in the working year, set at every
// click on an annex: "01.MM.YYYY", "DD.MM.YYYY", "01/MM/YYYY", "DD/MM/YYYY",
// DD the month's last day (29 in a leap February).
struct PeriodoMes {
  int mes = 0;
  int ano = 0;
  QString sDtIniMes;
  QString sDtFimMes;
  QString sDtIniBarra;
  QString sDtFimBarra;

  QDate inicio() const { return QDate(ano, mes, 1); }
  QDate fim() const { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
};
// nullopt when the month is not 1 to 12 or the year not a year.
std::optional<PeriodoMes> periodoDoMes(int mes, int ano);

// ---------------------------------------------------------------- what a report window reads

// What the catalogue hands to the annex it opens: the connection, the chosen
// entity (0 for "00 - CONSOLIDADO"), the working year, the reference month
// (two digits, and its position in the month list) and its period texts.
// Report windows are modal: what they read here is the catalogue's state for
// as long as they are open.
struct ContextoAnexo {
  QSqlDatabase db;
  int CODEMP = 0;
  QString AnoATUAL;
  QString MesRef;     // "01" to "12"
  int indiceMes = -1; // 0 to 11
  PeriodoMes periodo;
};

// The entity list: "00 - CONSOLIDADO", then every entity by number
// ("07 - CÂMARA MUNICIPAL", "123 - ..."). nullopt with the reason when the
// database could not be read.
std::optional<QStringList> listaEntidadesAnexos(QSqlDatabase db, QString *erro = nullptr);
inline const QString kEntradaConsolidado = QStringLiteral("00 - CONSOLIDADO");

// The working year (CADCLI.MEXER) as text; empty with the reason when unreadable.
QString anoDeTrabalho(QSqlDatabase db, QString *erro = nullptr);

// ---------------------------------------------------------------- entity and signer lookups

// One text about an entity: "NOME", "ENDERECO", "CIDADE" or "CNPJ" (any other
// field: empty). An entity whose MNOME is "T" prints its own name, address and
// CNPJ; any other prints the installation record's name and address and no
// CNPJ. The city is always the installation's. A failed read gives the empty
// text, with the reason in `erro`.
QString Retorna_Entidade(QSqlDatabase db, const QString &campo, int empresa, QString *erro = nullptr);

// The four texts of Retorna_Entidade in one reading, for a header that prints
// them all. nullopt, with the reason in `erro`, when a read fails.
struct DadosEntidade {
  QString nome;
  QString endereco;
  QString cidade;
  QString cnpj;
};
std::optional<DadosEntidade> dadosDaEntidade(QSqlDatabase db, int empresa, QString *erro = nullptr);

// One column (NOME, CARGO, MATRICULA, CRC...) of the first person of the
// register who signs the report type for the responsibility in the entity;
// entity 0 is the installation's (CADCLI.EMPRESA). Nobody registered, an
// unknown column or a failed read give the empty text: the report prints an
// empty signature.
QString Retorna_Cargo(QSqlDatabase db, const QString &tipoRelat, const QString &tipoResp, int empresa,
                      const QString &coluna);

} // namespace tcerj
