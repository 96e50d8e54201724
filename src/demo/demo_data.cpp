/*
 * Fills the demo database in one pass: preencheBancoDemo builds a Gerador for the requested scale
 * and calls gera, which opens a transaction through the Carregador, runs every generation step in
 * a fixed order and commits. Any exception rolls the connection back and leaves its message in the
 * caller's string. The Carregador keeps the transaction and the prepared tables in step. The
 * supplier-code helpers rebuild the exact list of codes a given scale writes.
 */
#include "demo/demo_data.h"

#include "demo/demo_gerador.h"

namespace tcerj::demo {

QString nomeDoMunicipio() { return QStringLiteral("Santa Cecília d'Itaperu"); }
QString nomeDoCliente() { return QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"); }

namespace detalhe {

void Carregador::inicia() {
  // The transaction is opened before the tables are prepared, so every prepared statement runs
  // inside it.
  if (!db_.transaction())
    throw Falha(QStringLiteral("não foi possível iniciar a transação: ") + db_.lastError().text());
  for (Tabela *t : tabelas_)
    t->prepara();
  pendentes_ = 0;
}

// Commits the open transaction and starts a fresh one, which re-prepares every table and resets
// pendentes_ to zero.
void Carregador::renova() {
  if (!db_.commit())
    throw Falha(QStringLiteral("não foi possível gravar a transação: ") + db_.lastError().text());
  inicia();
}

void Carregador::conclui() {
  if (!db_.commit())
    throw Falha(QStringLiteral("não foi possível gravar a transação: ") + db_.lastError().text());
}

void Gerador::gera() {
  // The steps run in this order against one open transaction. arrecadacao, for instance, reads
  // RECDIS through the same connection and so sees rows that earlier steps wrote but have not yet
  // committed.
  c_.inicia();
  cadastros();
  planoDeContas();
  orcamento();
  receitaOrcamentaria();
  fornecedores();
  contasBancarias();
  licitacoes();
  contratosEConvenios();
  obras();
  execucaoDosCasos();
  execucaoRotineira();
  arrecadacao();
  receitaArrecadada();
  lancamentosContabeis();
  extratoBancario();
  patrimonio();
  almoxarifado();
  modelosPatrimonio();
  responsaveis();
  anexosD200();
  c_.conclui();
}

} // namespace detalhe

bool preencheBancoDemo(QSqlDatabase db, int escala, QMap<QString, qint64> *linhas, QString *motivo) {
  try {
    // A scale of zero or below is raised to 1.
    detalhe::Gerador g(db, qMax(1, escala));
    g.gera();
    if (linhas)
      *linhas = g.linhas();
    return true;
  } catch (const std::exception &e) {
    // Undoes whatever the open transaction still holds. Anything committed by an earlier renova
    // stays in the database.
    db.rollback();
    if (motivo)
      *motivo = QString::fromStdString(e.what());
    return false;
  }
}

// Scale 1 gives 100 routine suppliers and scale 18 gives 780.
int quantosFornecedoresRotina(int escala) { return 60 + 40 * escala; }

int codigoFornecedorRotina(int i) {
  // 100 to 899 keep the codes that the demos up to scale 18 always had.
  return i < 800 ? 100 + i : 1000 + (i - 800);
}

// Manual codes 1 to 15 come first, then the routine codes, then 901 to 903. At scale 19 the 820
// routine suppliers run 100 to 899 and then 1000 to 1019.
QList<int> codigosFornecedores(int escala) {
  QList<int> r;
  for (int c = 1; c <= kFornecedoresManuais; ++c)
    r << c;
  for (int i = 0; i < quantosFornecedoresRotina(escala); ++i)
    r << codigoFornecedorRotina(i);
  for (int c : kFornecedoresAdiantamento)
    r << c;
  return r;
}

} // namespace tcerj::demo
