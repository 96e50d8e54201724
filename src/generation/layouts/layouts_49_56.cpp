// Court layouts 49 to 56: tenders, multi-year plan programs, budget programs,
// budget actions, tender publications and the revenue collected in the month.
#include "formatting/decimal_value.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/layouts/layout_registry.h"
#include "generation/layouts/layouts.h"
#include "relationships/court_tables.h"

namespace tcerj {
namespace {

using namespace campo;

QString col(const char *nome) { return QString::fromLatin1(nome); }

// Modality code of a tender, by the accounting system's MODLIC. A value
// outside the court's list gives no code: the field stays blank rather than
// repeating another tender's modality.
QString codigoModalidade(const QString &modlic) {
  static const QHash<QString, QString> codigos = {
      {QStringLiteral("CCO2"), QStringLiteral("5")},  {QStringLiteral("TOM3"), QStringLiteral("10")},
      {QStringLiteral("CON4"), QStringLiteral("1")},  {QStringLiteral("CCO5"), QStringLiteral("6")},
      {QStringLiteral("TOM6"), QStringLiteral("12")}, {QStringLiteral("CON7"), QStringLiteral("2")},
      {QStringLiteral("PP01"), QStringLiteral("14")}, {QStringLiteral("PE01"), QStringLiteral("15")},
  };
  return codigos.value(modlic);
}

// Judging-criterion code, by DISCR7 (exact text); blank outside the list.
QString codigoCriterio(const QString &discr7) {
  static const QHash<QString, QString> codigos = {
      {QStringLiteral("Menor Preco Unitario"), QStringLiteral("3")},
      {QStringLiteral("Menor Preco Global"), QStringLiteral("2")},
      {QStringLiteral("Melhor Tecnica"), QStringLiteral("4")},
      {QStringLiteral("Tecnica e Preco"), QStringLiteral("7")},
  };
  return codigos.value(discr7);
}

// Action type by the first character of the action code: odd digits are
// projects, even digits activities, anything else a special operation.
QString codigoTipoAcao(const QString &tipoativ) {
  static const QString projetos = QStringLiteral("1357");
  static const QString atividades = QStringLiteral("2468");
  if (tipoativ.size() == 1 && projetos.contains(tipoativ))
    return QStringLiteral("1");
  if (tipoativ.size() == 1 && atividades.contains(tipoativ))
    return QStringLiteral("2");
  return QStringLiteral("3");
}

// 49. PRCESSO LICITARIO
Layout licitacao() {
  Layout l;
  l.numero = 49;
  l.tipoErro = QStringLiteral("LICITACAO");
  l.chave = {col("NUMLIC")};
  l.largura = [](const ContextoGeracao &) { return 605; };
  l.sql = [](const ContextoGeracao &) {
    // Every adjudicated tender homologated in the month, whatever the entity.
    return QStringLiteral(R"SQL(
SELECT   A.NUMLIC, A.MODLIC, A.DISCR7,A.DTPUB, A.NROPUBL, A.DISCR, A.NUMPRO,
  EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES,
  A.VALOR, A.DTHOM, A.DATAE FROM CADLIC A
WHERE (A.DTADJ IS NOT NULL) AND (A.DTHOM >= :DTINI AND A.DTHOM <= :DTFIM)
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        unidade(c),
        texto(36, r.texto(col("NUMLIC"))),
        data(r, col("DTPUB")),
        branco(8),
        limpo(40, r.texto(col("NROPUBL"))),
        branco(50),
        limpo(300, TIRA_QUEBRA(r.texto(col("DISCR")))),
        branco(16),
        numero(2, codigoModalidade(r.texto(col("MODLIC")))),
        branco(18),
        limpo(16, r.texto(col("NUMPRO"))),
        competencia(r),
        valor(r, col("VALOR")),
        texto(1, codigoCriterio(r.texto(col("DISCR7")))),
        texto(1, QStringLiteral("9")),
        texto(1, QStringLiteral("1")),
        branco(16),
        data(r, col("DTHOM")),
        branco(50),
        data(r, col("DATAE")),
    };
  };
  return l;
}

// 50. PROGRAMAS PPA
Layout programaPpa() {
  Layout l;
  l.numero = 50;
  l.tipoErro = QStringLiteral("PROGRAMA PPA");
  l.chave = {col("CODDISCRI"), col("ANO")};
  l.largura = [](const ContextoGeracao &) { return 208; };
  l.sql = [](const ContextoGeracao &) {
    // Every program of every multi-year plan, with the four yearly values of
    // its actions.
    return QStringLiteral(R"SQL(
SELECT A.CODDISCRI, A.DISCRI, A.OBJET, A.ANO, (A.ANO + 3) AS ANO_FINAL,
  (COALESCE(SUM(B.VALOR01),0) + COALESCE(SUM(B.VALOR02),0) + COALESCE(SUM(B.VALOR03),0) + COALESCE(SUM(B.VALOR04),0)) AS VALOR
FROM PPAPROG A
  INNER JOIN PPAACOES B ON B.CODIGO = A.CODIGO AND B.ANO = A.ANO
GROUP BY A.CODDISCRI, A.DISCRI, A.OBJET, A.ANO
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        numero(4, r.texto(col("CODDISCRI"))),
        branco(2),
        limpo(50, r.texto(col("DISCRI"))),
        unidade(c),
        branco(4),
        limpo(120, TIRA_QUEBRA(r.texto(col("OBJET")))),
        valor(r, col("VALOR")),
        numero(4, r.texto(col("ANO"))),
        numero(4, r.texto(col("ANO_FINAL"))),
    };
  };
  return l;
}

// 51. PROGRAMA
Layout programa() {
  Layout l;
  l.numero = 51;
  l.tipoErro = QStringLiteral("PROGRAMA");
  l.chave = {col("PROGRAMA")};
  l.largura = [](const ContextoGeracao &) { return 200; };
  l.sql = [](const ContextoGeracao &) {
    // Initial budget and budget lines; the union keeps both rows of a program
    // whose two sums differ.
    return QStringLiteral(R"SQL(
SELECT A.PROGRAMA, A.NOME, SUM(COALESCE(B.DOTAC,0)) AS VALOR FROM TABPROGRAMA A
    INNER JOIN DESORC B ON A.PROGRAMA = B.PROGRAMA
    WHERE B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL
    GROUP BY A.PROGRAMA, A.NOME
UNION
SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A
    INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA
    WHERE B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL
    GROUP BY  A.PROGRAMA, A.NOME
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        numero(4, r.texto(col("PROGRAMA"))),
        texto(1, QStringLiteral("0")),
        texto(1, QStringLiteral("0")),
        limpo(50, r.texto(col("NOME"))),
        unidade(c),
        anoReferencia(c),
        branco(120),
        valor(r, col("VALOR")),
    };
  };
  return l;
}

// 53. PROJETO ATIVIDADE
Layout projetoAtividade() {
  Layout l;
  l.numero = 53;
  l.largura = [](const ContextoGeracao &) { return 644; };
  l.sql = [](const ContextoGeracao &) {
    // In the second half AND binds before OR: the lines of the entity, plus
    // the lines without entity that have no appropriation and are budgetary.
    return QStringLiteral(R"SQL(
SELECT   SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS TIPOATIV,
  A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM TABPROJATIV A
  INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV WHERE B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL
UNION
SELECT
  SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS TIPOATIV,
  A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA
FROM TABPROJATIV A
  INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV
WHERE B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL
  AND B.DOTAC = 0  AND B.EXTRA = 'N'
GROUP BY A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        anoReferencia(c),
        unidade(c),
        numero(1, codigoTipoAcao(r.texto(col("TIPOATIV")))),
        numero(4, r.texto(col("PROJATIV"))),
        limpo(255, r.texto(col("NOME"))),
        branco(120),
        texto(6, QStringLiteral("000000")),
        numero(2, r.texto(col("FUNCAO"))),
        numero(4, r.texto(col("SUBFUNCAO"))),
        numero(4, r.texto(col("PROGRAMA"))),
        branco(120),
        branco(120),
    };
  };
  return l;
}

// 55. PUBLICIDADE LICITAÇÃO
Layout publicidadeLicitacao() {
  Layout l;
  l.numero = 55;
  l.largura = [](const ContextoGeracao &) { return 110; };
  l.sql = [](const ContextoGeracao &) {
    // Every tender published in the month, whatever the entity.
    return QStringLiteral(R"SQL(
SELECT   A.NUMLIC, A.DTPUB, A.NOMPUBL,
  EXTRACT(YEAR FROM A.DTPUB) AS ANO, EXTRACT(MONTH FROM A.DTPUB) AS MES FROM CADLIC A
WHERE (A.DTPUB IS NOT NULL) AND (A.DTPUB >= :DTINI AND A.DTPUB <= :DTFIM)
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        texto(36, r.texto(col("NUMLIC"))),
        unidade(c),
        data(r, col("DTPUB")),
        // The publication's order within its tender: the accounting system
        // keeps one publication (DTPUB, NOMPUBL) per tender, so each line is
        // the first.
        numero(6, QStringLiteral("1")),
        limpo(50, r.texto(col("NOMPUBL"))),
        competencia(r),
    };
  };
  return l;
}

// 56. RECEITA ARRECADADA
Layout receitaArrecadada() {
  Layout l;
  l.numero = 56;
  l.chave = {col("CODRE")};
  l.largura = [](const ContextoGeracao &) { return 35; };
  l.sql = [](const ContextoGeracao &) {
    // Deductions (group "9") come with the sign of their sum changed; items
    // whose collection adds up to zero are left out.
    return QStringLiteral(R"SQL(
SELECT   SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE,   SUM(RECEITA_NIVEL.MES) AS DOTAC FROM RECEITA_NIVEL(:DTINI,:DTFIM)
 INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA
WHERE RECDIS.EMPRESA = :EMPRESA
AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) <> '9'
GROUP BY SUBSTRING(RECDIS.CODRE FROM 1 FOR 10)
HAVING SUM(RECEITA_NIVEL.MES) <> 0
UNION
SELECT
  SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE,
  (SUM(RECEITA_NIVEL.MES)*-1) AS DOTAC
FROM RECEITA_NIVEL(:DTINI,:DTFIM)
 INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA
WHERE RECDIS.EMPRESA = :EMPRESA
AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) = '9'
GROUP BY SUBSTRING(RECDIS.CODRE FROM 1 FOR 10)
HAVING SUM(RECEITA_NIVEL.MES) <> 0
)SQL");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    const QString codre = r.texto(col("CODRE"));
    // The court's revenue items, loaded at the first row: a month without
    // collection needs no table, and an unreadable one stops the run before
    // anything is written.
    const ItemTable &tabela = c.tabelaReceita();
    // A positive total is a collection ("1"), anything else a reversal ("2");
    // the amount is written without its sign. Exact decimal text throughout.
    QString quantia = VALOR_DECIMAL(2, c.numeroObrigatorio(r.valor(col("DOTAC")), col("DOTAC")))
                          .value_or(QStringLiteral("0,00"));
    const bool negativo = quantia.startsWith(QLatin1Char('-'));
    if (negativo)
      quantia.remove(0, 1);
    const bool positivo = !negativo && quantia != QLatin1String("0,00");
    QList<Field> campos = {
        unidade(c),
        texto(1, positivo ? QStringLiteral("1") : QStringLiteral("2")),
        comTipo(texto(8, SO_NUMEROS(codre).left(8)), FieldKind::RevenueCode),
        periodoReferencia(c),
        valorDe(quantia),
    };

    // The same check as the revenue forecast's, under the same TIPO: an item
    // already reported there is not reported twice.
    const QString item = DEVOLVE_ITEM(codre, tabela);
    const auto tipo = tabela.tipoDe(SO_NUMEROS(item.left(8)));
    if (tipo && *tipo != QLatin1String("1"))
      c.ESCREVE_ERRO(56, QStringLiteral("PREVEISAO DA RECEITA"), codre,
                     QStringLiteral("CODIGO INVALIDO (") + codre + QStringLiteral(")"),
                     QStringLiteral("INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - "
                                    "\"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"));
    return campos;
  };
  return l;
}

} // namespace

QList<Layout> layouts_49_56() {
  return comTituloEArquivo(
      {licitacao(), programaPpa(), programa(), projetoAtividade(), publicidadeLicitacao(), receitaArrecadada()});
}

} // namespace tcerj
