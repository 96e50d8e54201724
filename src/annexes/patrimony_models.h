#pragma once
// The patrimony models of deliberation TCE-RJ 200/96 over the goods
// (PT_CADPAT) and their movements (PT_MOVBEM): the inventory (model 11), the
// movement statement (model 12), the definitive disposal term (model 17) and
// the individual record of each good (model 18). Each function reads the
// database and gives the report, whose lists carry their rows.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "annexes/model17_text.h"
#include "annexes/patrimony_report_support.h"

namespace tcerj {

// Model 11, "ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/" + year: the goods acquired
// up to that day and not disposed of by then, by control unit.
struct OpcoesModelo11 {
  bool anoAnterior = true;        // 31/12 of the year before the working year (the default)
  bool novaPaginaPorOrgao = false; // "Iniciar Nova Página por Órgão/Unidade"
  int empresa = 0;                // the catalogue's entity, for the signers of the register
  QDate dataAssinatura;           // the signature boxes' "Data" (the day it is printed)
};
// The option's caption: "Imprimir Arrolamento das Existências em 31/12/" + the year.
QString textoOpcaoModelo11(int ano);
RelatorioModelo modelo11(QSqlDatabase db, const OpcoesModelo11 &o);

// Model 12, the movement of the goods from 1 January to the end of the month.
struct OpcoesModelo12 {
  int mes = 1;                    // REFERENCIA
  bool analitico = true;          // per control unit and account; false: per account ("RESUMO")
  bool novaPaginaPorOrgao = false; // analytic only: each control unit on a page of its own
  int empresa = 0;
  QDate dataAssinatura;
};
RelatorioModelo modelo12(QSqlDatabase db, const OpcoesModelo12 &o);

// Model 17, "TERMO DE BAIXA DEFINITIVA": the goods disposed of in the month.
struct OpcoesModelo17 {
  int mes = 1;
  QStringList tendoEmVista; // the lines of the text box " Tendo em vista:"
};
RelatorioModelo modelo17(QSqlDatabase db, const OpcoesModelo17 &o);

// Model 18, "FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP": one page per good
// with its movements of the working year.
struct OpcoesModelo18 {
  bool somenteBaixados = false; // "Somente os Baixados": disposal movements only
};
RelatorioModelo modelo18(QSqlDatabase db, const OpcoesModelo18 &o);

inline const QString kSqlModelo11 = QStringLiteral(
    "SELECT DISTINCT\n"
    "    M.CODIGO_PAT_MOV,\n"
    "    CAST(P.CODIGO_SET_ATU_PAT AS VARCHAR(10)) AS UNIDADE,\n"
    "    CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_UNIDADE,\n"
    "    CAST(SD.NAUNI_DES AS VARCHAR(100)) AS DESCR_SUBUNIDADE,\n"
    "    P.DISCR_PAT,\n"
    "    P.BALCO_PAT,\n"
    "    P.CODIGO_GRU_PAT,\n"
    "    P.CHAPA_PAT,\n"
    "    P.QUAN_PAT,\n"
    "    P.OBS_PAT,\n"
    " COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE\n"
    "            ((PT_MOVBEM.DATA_MOV <=:DATA) AND\n"
    "             (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV))),0) AS VALOR\n"
    "  FROM PT_MOVBEM M\n"
    "        INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV\n"
    "        LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT\n"
    "        LEFT  JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET\n"
    "WHERE\n"
    "     (M.TIPO_MOV = 'A')\n"
    " AND (M.DATA_MOV <=:DATA)\n"
    " AND (NOT EXISTS (SELECT B.CODIGO_PAT_MOV FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV AND "
    "B.TIPO_MOV = 'B' AND B.DATA_MOV <=:DATA))\n"
    "ORDER BY P.CODIGO_SET_ATU_PAT, M.DATA_MOV");

// Model 12: `analitico` per control unit and account, otherwise per account.
QString sqlModelo12(bool analitico);

inline const QString kSqlModelo17 = QStringLiteral(
    "SELECT DISTINCT\n"
    "    CAST(EP.EMPRESA AS VARCHAR(10)) AS UNIDADE,\n"
    "    CAST(EP.NOME AS VARCHAR(100)) AS DESCR_UNIDADE,\n"
    "    CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_SUBUNIDADE,\n"
    "    P.DISCR_PAT,\n"
    "    P.BALCO_PAT,\n"
    "    P.CODIGO_GRU_PAT,\n"
    "    P.CHAPA_PAT,\n"
    "    P.QUAN_PAT,\n"
    "    P.OBS_PAT,\n"
    " COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE\n"
    "             (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV) AND PT_MOVBEM.TIPO_MOV = 'B'),0) AS VALOR\n"
    "  FROM PT_MOVBEM M\n"
    "        INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV\n"
    "        LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT\n"
    "        LEFT  JOIN TABEMPRESA EP ON EP.EMPRESA    = SP.EMPRESA_SET\n"
    "WHERE\n"
    "     (M.TIPO_MOV = 'B')\n"
    " AND EXISTS (SELECT 1 FROM PT_MOVBEM WHERE  (PT_MOVBEM.TIPO_MOV = 'B')\n"
    " AND (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV) )\n"
    " AND (M.DATA_MOV >=:DATA_INI AND M.DATA_MOV <=:DATA_FIM)\n"
    "ORDER BY EP.EMPRESA, SP.NOSET_SET, M.DATA_MOV");

QString sqlModelo18(bool somenteBaixados);

} // namespace tcerj
