// Court layouts 37 to 41: invoices of the payments of the month, and the public
// works registered in the month with their contracts, inspectors and
// measurements.
#include "formatting/field_rules.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// 37. NOTA FISCAL
Layout notaFiscal() {
  Layout l;
  l.numero = 37;
  l.tipoErro = QStringLiteral("NOTA FISCAL");
  l.chave = {QStringLiteral("NEMPG")};
  l.largura = [](const ContextoGeracao &) { return 291; };
  l.sql = [](const ContextoGeracao &) {
    // Both the payment and the invoice's own entry must fall in the month;
    // twelve zeros is how the accounting system marks "no invoice".
    return QStringLiteral(R"SQL(SELECT
    C.EMPRESA, C.CODLO, P.NEMPG, P.DTPAG, A.NOTA,
    EXTRACT(YEAR FROM P.DTPAG) AS ANO, EXTRACT(MONTH FROM P.DTPAG) AS MES,
    A.SERIE, D.INSMF, D.NOME, A.DTLAN, A.VALOR, E.SUBEM, E.TPEM
FROM NOTA A
  INNER JOIN VIEWVAPAG P ON P.PKEMP = A.PKEMP
  INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
  INNER JOIN DESDIS C ON C.FICHA = P.FICHA
  INNER JOIN DESFOR D ON D.CODIF = P.CODIF
WHERE
    (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)
AND (P.DTPAG >= :DTINI AND P.DTPAG <= :DTFIM AND P.DTPAG IS NOT NULL)
AND (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM AND P.DTPAG IS NOT NULL)
AND (C.EXTRA = 'N')
AND A.NOTA <> '000000000000')SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString nempg = r.texto(QStringLiteral("NEMPG"));
    const QString codlo = r.texto(QStringLiteral("CODLO")).left(4);
    const QString insmf = r.texto(QStringLiteral("INSMF"));

    // An invoice without amount still goes out, with zero, and the clerk is
    // told where to fill it in.
    Field valorNota = valorDe(QStringLiteral("0"));
    // The test is on the text of VALOR: only an empty text takes the zero path, and valor is
    // called only for a non-empty one. The message is keyed by commitment number.
    if (r.texto(QStringLiteral("VALOR")).isEmpty())
      c.ESCREVE_ERRO(37, QStringLiteral("NOTA FISCAL"), nempg,
                     QStringLiteral("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"") + nempg
                         + QStringLiteral("\""),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
    else
      valorNota = valor(r, QStringLiteral("VALOR"));

    // NOTA loses its first two characters and keeps at most ten, so "000000012345" becomes
    // "0000012345". The one-character person field gets "1" or "2" from TIPO_PESSOA. DTLAN is
    // written as a second date after the supplier's name.
    return {
        unidade(c),
        numero(4, codlo),
        numero(10, nempg),
        data(r, QStringLiteral("DTPAG")),
        limpo(10, r.texto(QStringLiteral("NOTA")).mid(2, 10)),
        numero(4, r.texto(QStringLiteral("ANO"))),
        limpo(3, r.texto(QStringLiteral("SERIE"))),
        branco(3),
        limpo(14, SO_NUMEROS(insmf)),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        numero(1, TIPO_PESSOA(insmf, QStringLiteral("1"), QStringLiteral("2"))),
        data(r, QStringLiteral("DTLAN")),
        valorNota,
        branco(16),
        branco(120),
        competencia(r),
        numero(4, codlo),
        numero(10, QStringLiteral("0")),
    };
  };
  return l;
}

// Court code of the kind of work, from the two digits that open CADOBRA.TIPO
// ("26 - Pavimentação"); what the court has no code for is "other works".
QString tipoObra(const QString &tipo) {
  // The table is built on the first call and shared by every later one. Code "32" and any unknown
  // prefix both map to "8".
  static const QHash<QString, QString> codigos = {
      {QStringLiteral("25"), QStringLiteral("1")}, {QStringLiteral("26"), QStringLiteral("2")},
      {QStringLiteral("27"), QStringLiteral("3")}, {QStringLiteral("28"), QStringLiteral("4")},
      {QStringLiteral("29"), QStringLiteral("5")}, {QStringLiteral("30"), QStringLiteral("6")},
      {QStringLiteral("31"), QStringLiteral("7")}, {QStringLiteral("32"), QStringLiteral("8")},
  };
  // Only the first two characters are looked up: "26 - Pavimentação" gives "2". A one-digit prefix
  // such as "7 - X" reads "7 " and falls to "8".
  return codigos.value(tipo.left(2), QStringLiteral("8"));
}

// The unit of measure of a work: the number its first two characters make,
// without leading zeros ("07" is 7). Anything else is written as zero and
// logged against the work, so one bad register entry does not stop the month.
QString unidadeObra(const Linha &r, ContextoGeracao &c) {
  // dois keeps its blanks for the fallback call, while numero, trimmed, is what gets tested.
  const QString dois = r.texto(QStringLiteral("UNIDADE")).left(2);
  const QString numero = dois.trimmed();
  // The unit is accepted only when it is non-empty and made of digits alone: "07" and " 7" both
  // give "7". "A1" or "7." go to numeroObrigatorio, and a null UNIDADE is passed there as an empty
  // QVariant.
  if (!numero.isEmpty() && SO_NUMEROS(numero) == numero)
    return QString::number(numero.toInt());
  return c.numeroObrigatorio(r.nulo(QStringLiteral("UNIDADE")) ? QVariant() : QVariant(dois),
                             QStringLiteral("UNIDADE"));
}

// 38. OBRAS
Layout obra() {
  Layout l;
  l.numero = 38;
  l.tipoErro = QStringLiteral("OBRA");
  l.chave = {QStringLiteral("NUMERO")};
  l.largura = [](const ContextoGeracao &) { return 763; };
  // Only works of this EMPRESA with DATA in the month are selected. Unlike the payment queries, a
  // null EMPRESA is not accepted here.
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral(R"SQL(SELECT * FROM CADOBRA A
 WHERE
   A.EMPRESA = :EMPRESA AND
   A.DATA >= :DTINI AND A.DATA <= :DTFIM)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // SITUACAO gives its first non-blank character, FUNCAO at most five characters in a six-wide
    // field, and CONTRATO only its first character. QUANT goes through numeroObrigatorio and
    // valorDe with 16 and 3, rather than the plain valor used for VALOR.
    return {
        unidade(c),
        limpo(10, r.texto(QStringLiteral("NUMERO"))),
        data(r, QStringLiteral("DATA")),
        limpo(255, TIRA_QUEBRA(r.texto(QStringLiteral("DESCRICAO")))),
        numero(6, r.texto(QStringLiteral("PRAZO"))),
        data(r, QStringLiteral("DTSITU")),
        data(r, QStringLiteral("DATAREC")),
        data(r, QStringLiteral("DATAINI")),
        data(r, QStringLiteral("DATAINI")),
        numero(1, r.texto(QStringLiteral("SITUACAO")).trimmed().left(1)),
        valor(r, QStringLiteral("VALOR")),
        branco(16),
        limpo(16, r.texto(QStringLiteral("NUMLIC"))),
        branco(9),
        limpo(255, TIRA_QUEBRA(r.texto(QStringLiteral("JUSTIFICATIVA")))),
        texto(1, QStringLiteral("N")),
        limpo(1, r.texto(QStringLiteral("CONTRATO")).left(1)),
        limpo(50, r.texto(QStringLiteral("LOCALIZACAO"))),
        limpo(8, r.texto(QStringLiteral("CEP"))),
        limpo(50, r.texto(QStringLiteral("BAIRRO"))),
        limpo(6, r.texto(QStringLiteral("FUNCAO")).left(5)),
        texto(1, tipoObra(r.texto(QStringLiteral("TIPO")))),
        numero(2, unidadeObra(r, c)),
        valorDe(c.numeroObrigatorio(r.valor(QStringLiteral("QUANT")), QStringLiteral("QUANT")), 16, 3),
    };
  };
  return l;
}

// 39. OBRA CONTRATO
Layout obraContrato() {
  Layout l;
  l.numero = 39;
  l.tipoErro = QStringLiteral("OBRA CONTRATO");
  l.chave = {QStringLiteral("NUMERO"), QStringLiteral("CODIGO")};
  l.largura = [](const ContextoGeracao &) { return 36; };
  l.sql = [](const ContextoGeracao &) {
    // One line per contract of the work; a work without contract gives none.
    return QStringLiteral(R"SQL(SELECT
  A.EMPRESA, A.NUMERO, B.CODIGO,
  EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES
FROM CADOBRA A
  INNER JOIN CONTRATOS B ON B.NUMOBRA = A.NUMERO
WHERE
  A.EMPRESA = :EMPRESA AND
  A.DATA >= :DTINI AND A.DATA <= :DTFIM)SQL");
  };
  // Each record carries the work and one of its contracts, with the competence taken from the
  // work's DATA.
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        unidade(c),
        limpo(10, r.texto(QStringLiteral("NUMERO"))),
        limpo(16, r.texto(QStringLiteral("CODIGO"))),
        competencia(r),
    };
  };
  return l;
}

// 40. OBRA FISCAL
Layout obraFiscal() {
  Layout l;
  l.numero = 40;
  l.tipoErro = QStringLiteral("OBRA FISCAL");
  l.chave = {QStringLiteral("NUMERO"), QStringLiteral("NUMFISCAL")};
  l.largura = [](const ContextoGeracao &) { return 62; };
  l.sql = [](const ContextoGeracao &) {
    // There is one line per inspector linked to the work, with that link's own DTINI and DTFIM.
    // Works without inspectors give no line.
    return QStringLiteral(R"SQL(SELECT
  A.EMPRESA, A.NUMERO, B.NUMFISCAL, B.DTINI, B.DTFIM,
  EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES
FROM CADOBRA A
  INNER JOIN CADOBRAFISCAL B ON B.NUMOBRA = A.NUMERO
WHERE
  A.EMPRESA = :EMPRESA AND
  A.DATA >= :DTINI AND A.DATA <= :DTFIM)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // Sixteen blanks sit between the work number and the inspector number.
    return {
        unidade(c),
        limpo(10, r.texto(QStringLiteral("NUMERO"))),
        branco(16),
        limpo(10, r.texto(QStringLiteral("NUMFISCAL"))),
        competencia(r),
        data(r, QStringLiteral("DTINI")),
        data(r, QStringLiteral("DTFIM")),
    };
  };
  return l;
}

// 41. OBRA MEDIÇÃO
Layout obraMedicao() {
  Layout l;
  l.numero = 41;
  l.tipoErro = QStringLiteral("OBRA MEDICAO");
  l.chave = {QStringLiteral("NUMERO"), QStringLiteral("NUMMED")};
  l.largura = [](const ContextoGeracao &) { return 229; };
  l.sql = [](const ContextoGeracao &) {
    // Only the work's DATA is filtered, not the measurement dates, so every measurement of a work
    // goes out in the month the work was registered.
    return QStringLiteral(R"SQL(SELECT
  A.EMPRESA, A.NUMERO, B.NUMMED,
  EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES,
  B.DTINI, B.DTFIM, B.DTMED, B.VALOR, B.NOTA, B.DTNOTA, B.NUMFISCAL1,
  B.NUMFISCAL2, B.CPF, B.NOME
FROM CADOBRA A
  INNER JOIN CADOBRAMEDICAO B ON B.NUMOBRA = A.NUMERO
WHERE
  A.EMPRESA = :EMPRESA AND
  A.DATA >= :DTINI AND A.DATA <= :DTFIM)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    // The CPF is cut to 11 characters as stored, without keeping digits only as layout 30 does.
    return {
        unidade(c),
        limpo(10, r.texto(QStringLiteral("NUMERO"))),
        limpo(10, r.texto(QStringLiteral("NUMMED"))),
        competencia(r),
        data(r, QStringLiteral("DTINI")),
        data(r, QStringLiteral("DTFIM")),
        data(r, QStringLiteral("DTMED")),
        valor(r, QStringLiteral("VALOR")),
        limpo(20, r.texto(QStringLiteral("NOTA"))),
        data(r, QStringLiteral("DTNOTA")),
        limpo(10, r.texto(QStringLiteral("NUMFISCAL1"))),
        limpo(10, r.texto(QStringLiteral("NUMFISCAL2"))),
        limpo(11, r.texto(QStringLiteral("CPF"))),
        limpo(100, r.texto(QStringLiteral("NOME"))),
    };
  };
  return l;
}

} // namespace

QList<Layout> layouts_37_41() {
  // Five layouts are returned in this order, passed through comTituloEArquivo together.
  return comTituloEArquivo({notaFiscal(), obra(), obraContrato(), obraFiscal(), obraMedicao()});
}

} // namespace tcerj
