// Court layouts 42 to 48: organs, payments, participants, revenue forecast and
// payment processes.
#include "formatting/field_rules.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

using namespace campo;

// 42. ORGÃO
Layout orgao() {
  Layout l;
  l.numero = 42;
  l.titulo = QStringLiteral("42. ORGÃO");
  l.arquivo = QStringLiteral("Orgao.txt");
  l.largura = [](const ContextoGeracao &) { return 89; };
  l.sql = [](const ContextoGeracao &) {
    return QStringLiteral("SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, A.NOME FROM TABORGAO A  "
                          "INNER JOIN DESORC B ON B.PODER = A.PODER WHERE  (B.EMPRESA = :EMPRESA)");
  };
  l.registro = [](const Linha &r, ContextoGeracao &c) -> QList<Field> {
    return {
        numero(4, c.anoReferencia()),
        unidade(c),
        numero(4, r.texto(QStringLiteral("ORGAO"))),
        limpo(50, r.texto(QStringLiteral("NOME"))),
        texto(6, QStringLiteral("000000")),
        texto(11, SO_NUMEROS(c.cpf)),
        texto(1, QStringLiteral("1")),
        texto(8, SO_NUMEROS(c.dataInicio)),
        texto(1, QStringLiteral("1")),
    };
  };
  return l;
}

} // namespace

QList<Layout> layouts_42_48() { return {orgao()}; }

} // namespace tcerj
