#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "annexes/annex_report.h"
#include "reports/report_definition.h"

namespace tcerj {

// The two lists of payments made in a period that the annex catalogue prints:
// annex IX (" Relação de Pagamentos Realizados": one line per payment) and the
// payments annex of education (" Relação de Pagamentos Realizados da
// Educação": payments on function 12 lines, one line per commitment and
// payment date). Both read the payments of the selectable procedure
// VIEWVAPAG_ORDPG; every filter value reaches the database as a bound value.

// An SQL text and the values of its "?", in order.
struct ConsultaPagamentos {
  QString sql;
  QVariantList valores;
};

// What the page header and the signatures take from the installation record
// ("select * from cadcli", its first row).
struct ClientePagamentos {
  QString clnt1;
  QString pren, pre; // mayor: name, post
  QString conn, con; // accountant: name, post
};

// Budget ('N') and extra-budgetary ('S') expense. With both boxes ticked, or
// neither, no condition is set.
struct TipoDespesaPagamentos {
  bool orcamentaria = true;
  bool extraOrcamentaria = false;
};

// The type line of both page headers: empty with both boxes, "ORÇAMENTÁRIA",
// "EXTRA ORÇAMENTÁRIA", and with neither box (no condition either) the plain
// "Orçamentário e Extra-Orçamentário".
QString linhaTipoPagamentos(const TipoDespesaPagamentos &tipo);
// "Período: 01/03/2010 até 31/03/2010".
QString linhaPeriodoPagamentos(const QDate &inicio, const QDate &fim);
// The message when a date of the period is empty; nullopt when both are given.
inline const QString kMsgPeriodoVazio =
    QStringLiteral("A Data Inicial e Final, devem ser devidamente preenchidas...");
std::optional<QString> confirmaPeriodo(const QDate &inicio, const QDate &fim);

// ------------------------------------------------------------------ annex IX

struct FiltroAnexoIX {
  QDate inicio, fim;
  int empresa = 0;   // 0: every entity ("00 - CONSOLIDADO")
  QString vingrupo;  // link group of the commitment, a prefix ("" matches any group, not a missing one)
  QString vincodigo; // link code, a prefix; empty: any
  QString conta;     // bank account of the payment's cheque record; empty: any
  TipoDespesaPagamentos tipo;
};

// One row per payment: NEMPG, DATAE, VAPAG, DESCO, DTPAG, CONTA, NROCHEQUE,
// PROC, NOME. The account and the document number come from one and the same
// cheque record of the payment order: the one registered first (lowest REG),
// so that two prints of a period agree. With an account, only payments whose
// first cheque record is of that account. Rows in commitment number,
// commitment date, payment date and payment order.
ConsultaPagamentos consultaAnexoIX(const FiltroAnexoIX &f);
// "VINGRUPO = g VINCODIGO = c" when a group is given, then
// " - CONTA BANCÁRIA: conta -" when an account is; empty (the line is
// hidden) when neither is.
QString linhaFiltroAnexoIX(const FiltroAnexoIX &f);
// Letter, landscape: the page header, the list with "Total Geral" of VAPAG and
// DESCO, the signatures of the mayor and the accountant.
// The rows come in its one section.
ReportDefinition definicaoAnexoIX(const FiltroAnexoIX &f, const ClientePagamentos &cliente);

// ------------------------------------------------------------------ payments annex (education)

struct FiltroAnexoPagamentos {
  QDate inicio, fim;
  int empresa = 0;            // 0: every entity
  bool somenteFundeb = false; // lines of type FM or FO only
  TipoDespesaPagamentos tipo;
};

// One row per commitment and payment date, on lines of function 12: NEMPG,
// DATAE, DTPAG, NOME, PRODU, PROGRAMA, PROGRAMA_NOME, FONGRUPO, FONGRUPODESC,
// FONCODIGO, FONCODIGODESC, VINGRUPO, VINCODIGO, VINCODIGONOME, VADEM (the
// commitment's amount, once however many payments fall on the date), VAPAG
// (the sum of the payments of the date) and PKEMP.
ConsultaPagamentos consultaAnexoPagamentos(const FiltroAnexoPagamentos &f);
// "Função = 12 ", then " - Empresa = N" and " - Tipo = \"FM\",\"FO\"".
QString linhaFiltroAnexoPagamentos(const FiltroAnexoPagamentos &f);
// A4, landscape: the page header, the list (the object wraps) with
// "Total Geral" of the committed amounts (each commitment counted once, also
// when it was paid on several dates) and of the payments, the signatures.
// The rows come in its one section, with VADEM_TOTAL (see relatorioAnexoPagamentos).
ReportDefinition definicaoAnexoPagamentos(const FiltroAnexoPagamentos &f, const ClientePagamentos &cliente);

// ------------------------------------------------------------------ reading them

// The RECUR of a bank account ("select conta, recur from descon where conta
// = ?"), shown beside the account box of annex IX; empty when no account
// matches. nullopt with the database's reason when the query fails.
std::optional<QString> recurDaConta(QSqlDatabase db, const QString &conta, QString *erro);
ConsultaPagamentos consultaRecurDaConta(const QString &conta);

// The installation record ("select * from cadcli", its first row); nullopt
// with the database's reason when it cannot be read.
std::optional<ClientePagamentos> clientePagamentos(QSqlDatabase db, QString *erro);

// Reads the installation record and every row of the period, and gives the
// report ready to lay out. nullopt with the reason in Portuguese (the
// database's own words included) when a query fails, also midway through
// the rows: a report is never shown with part of its payments.
std::optional<RelatorioAnexo> relatorioAnexoIX(QSqlDatabase db, const FiltroAnexoIX &f, QString *erro);
// The payments annex's rows carry VADEM_TOTAL: the commitment's amount on its
// first line and zero on the lines of its later payment dates, which is what
// "Total Geral" adds up.
std::optional<RelatorioAnexo> relatorioAnexoPagamentos(QSqlDatabase db, const FiltroAnexoPagamentos &f,
                                                       QString *erro);

} // namespace tcerj
